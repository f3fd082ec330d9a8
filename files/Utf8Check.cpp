/*
 * Checks UTF-8 byte by byte before any text is made from it. isValid decodes each sequence and
 * returns false at the first byte that breaks the rules, and toText builds a framework string only
 * from bytes that pass.
 */
#include "Utf8Check.h"

namespace Utf8Check
{
bool isScalarValue(std::uint32_t codePoint)
{
    // Zero is excluded as well, matching isValid's refusal of a zero byte.
    return codePoint > 0 && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

bool isValid(std::string_view text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p < end)
    {
        const unsigned lead = *p++;
        if (lead == 0)
            return false;
        if (lead < 0x80)
            continue;
        int following = 0;
        std::uint32_t codePoint = 0;
        std::uint32_t smallest = 0;
        // The lead byte's high bits give the count of continuation bytes; the low bits it has left
        // start the code point.
        if ((lead & 0xE0) == 0xC0)
            following = 1, codePoint = lead & 0x1F, smallest = 0x80;
        else if ((lead & 0xF0) == 0xE0)
            following = 2, codePoint = lead & 0x0F, smallest = 0x800;
        else if ((lead & 0xF8) == 0xF0)
            following = 3, codePoint = lead & 0x07, smallest = 0x10000;
        else
            return false;
        if (end - p < following)
            return false;
        for (int i = 0; i < following; ++i)
        {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (p[i] & 0x3Fu);
        }
        p += following;
        // A value below the smallest for its length is an overlong form: C0 80 decodes to 0, which
        // is below 0x80, so it is refused.
        if (codePoint < smallest || !isScalarValue(codePoint))
            return false;
    }
    return true;
}

std::optional<juce::String> toText(std::string_view bytes)
{
    if (!isValid(bytes))
        return std::nullopt;
    return juce::String::fromUTF8(bytes.data(), static_cast<int>(bytes.size()));
}
} // namespace Utf8Check
