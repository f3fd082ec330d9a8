    /** Moves this pointer along to the next character in the string: its lead byte and the
        continuation bytes that follow it, up to as many as the lead byte announces, as
        getAndAdvance reads it. A terminator is never a continuation byte, so no walk steps
        over it, and a stray continuation byte is a character of its own. */
    CharPointer_UTF8& operator++() noexcept
    {
        jassert (*data != 0); // trying to advance past the end of the string?
        const auto announced = continuationBytesAnnouncedBy (*data++);

        for (int i = 0; i < announced && isContinuationByte (*data); ++i)
            ++data;

        return *this;
    }

    /** Moves this pointer back to the previous character in the string, where operator++ would
        have found it: the lead byte that owns the continuation bytes before this pointer, or else
        the last of them alone.
        It reads at most four bytes back, and stops at the first that is no continuation byte: it
        reads before the start only of text that starts with continuation bytes. A String's text
        follows its holder's count of bytes, whose last byte is zero, so there it stays inside the
        String's own memory. */
    CharPointer_UTF8 operator--() noexcept
    {
        int continuationBytes = 0;

        while (continuationBytes < 4 && isContinuationByte (data[-1 - continuationBytes]))
            ++continuationBytes;

        if (continuationBytes > 0 && continuationBytes < 4
             && continuationBytesAnnouncedBy (data[-1 - continuationBytes]) >= continuationBytes)
            data -= continuationBytes + 1;
        else
            --data;

        return *this;
    }
