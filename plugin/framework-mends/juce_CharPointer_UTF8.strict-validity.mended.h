    /** Returns true if this data contains a valid string in this encoding: well-formed UTF-8 up
        to its terminator or maxBytesToRead, with no overlong form, surrogate or value beyond
        U+10FFFF. It reads no byte past the terminator or the limit. */
    static bool isValidString (const CharType* dataToTest, int maxBytesToRead)
    {
        auto* bytes = reinterpret_cast<const uint8*> (dataToTest);

        while (--maxBytesToRead >= 0 && *bytes != 0)
        {
            const uint32 lead = *bytes++;

            if (lead < 0x80)
                continue;

            const auto following = continuationBytesAnnouncedBy ((CharType) lead);
            static constexpr uint32 smallestOfLength[] = { 0, 0x80, 0x800, 0x10000 };

            if (following == 0 || lead > 0xf7 || following > maxBytesToRead)
                return false;

            uint32 codePoint = lead & (0x3fu >> following);

            // The terminator is no continuation byte: the check stops at it.
            for (int i = 0; i < following; ++i)
            {
                if (! isContinuationByte ((CharType) bytes[i]))
                    return false;

                codePoint = (codePoint << 6) | (bytes[i] & 0x3fu);
            }

            bytes += following;
            maxBytesToRead -= following;

            if (codePoint < smallestOfLength[following] || codePoint > 0x10ffff
                 || (codePoint >= 0xd800 && codePoint <= 0xdfff))
                return false;
        }

        return true;
    }
