private:
    CharType* data;

    static bool isContinuationByte (CharType byte) noexcept
    {
        return (static_cast<uint8> (byte) & 0xc0) == 0x80;
    }

    // How many continuation bytes a byte announces as the lead of a character: none for ASCII and
    // for a continuation byte, and never more than three, as getAndAdvance counts them.
    static int continuationBytesAnnouncedBy (CharType byte) noexcept
    {
        const auto lead = static_cast<uint8> (byte);
        return lead < 0xc0 ? 0 : (lead < 0xe0 ? 1 : (lead < 0xf0 ? 2 : 3));
    }
};
