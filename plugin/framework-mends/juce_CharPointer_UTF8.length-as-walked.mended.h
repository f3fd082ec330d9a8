    /** Returns the number of characters in this string: as many as operator++ and getAndAdvance
        step over, so a copy sized by it holds what they read. */
    size_t length() const noexcept
    {
        size_t count = 0;

        for (auto p = *this; p.isNotEmpty(); ++p)
            ++count;

        return count;
    }
