    /** Returns the number of characters in this string, or the given value, whichever is lower:
        counted as length() counts them, so a character that decodes to zero ends no count early. */
    size_t lengthUpTo (const size_t maxCharsToCount) const noexcept
    {
        size_t count = 0;

        for (auto p = *this; count < maxCharsToCount && p.isNotEmpty(); ++p)
            ++count;

        return count;
    }

    /** Returns the number of characters in this string, or up to the given end pointer, whichever is
        lower: counted as length() counts them. */
    size_t lengthUpTo (const CharPointer_UTF8 end) const noexcept
    {
        size_t count = 0;

        for (auto p = *this; p < end && p.isNotEmpty(); ++p)
            ++count;

        return count;
    }
