#include "SavedStateReader.h"

#include <algorithm>
#include <cstring>

namespace SavedStateReader
{
namespace
{
// "VC2!" read as a little-endian number, as the framework writes it.
constexpr juce::uint32 stateMagic = 0x21324356;

bool isSpace(juce::juce_wchar c) { return c == ' ' || (c >= 9 && c <= 13); }

// The ASCII part of the parser's name characters; any other character where a name may start
// refuses the text.
bool isNameCharacter(juce::juce_wchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
           || c == ':' || c == '.';
}

bool isDecimalDigit(juce::juce_wchar c) { return c >= '0' && c <= '9'; }
bool isHexDigit(juce::juce_wchar c) { return juce::CharacterFunctions::getHexDigitValue(c) >= 0; }

// Walks the text the way juce::XmlDocument reads it, element by element, counting open elements
// instead of recursing. Every step moves forward, so the scan is linear in the text.
class NestingScan
{
public:
    explicit NestingScan(const juce::String& text) : p(text.getCharPointer()) {}

    bool run()
    {
        if (p.isEmpty() || !skipSpace() || startsWith("<!") || *p != '<')
            return false;
        bool opened = false;
        if (!readTag(opened))
            return false;
        int depth = opened ? 1 : 0;
        while (depth > 0)
        {
            if (!skipSpace() || p.isEmpty())
                return false;
            if (*p != '<')
            {
                if (!skipText())
                    return false;
            }
            else if (p[1] == '/')
            {
                const int end = p.indexOf(static_cast<juce::juce_wchar>('>'));
                // Without its '>' the parser closes every open element here.
                if (end < 0)
                    return true;
                p += end + 1;
                --depth;
            }
            else if (startsWith("<![CDATA["))
            {
                p += 9;
                if (!skipPast("]]>"))
                    return false;
            }
            else
            {
                if (!readTag(opened))
                    return false;
                if (opened && ++depth > maxNestingDepth)
                    return false;
            }
        }
        return true;
    }

private:
    bool startsWith(const char* ascii) const
    {
        return juce::CharacterFunctions::compareUpTo(p, juce::CharPointer_ASCII(ascii),
                                                     static_cast<int>(std::strlen(ascii)))
               == 0;
    }

    bool skipPast(const char* ascii)
    {
        const int at = p.indexOf(juce::CharPointer_ASCII(ascii));
        if (at < 0)
            return false;
        p += at + static_cast<int>(std::strlen(ascii));
        return true;
    }

    // Spaces, comments and processing instructions, which the parser skips wherever it skips
    // spaces. False for an unterminated comment or instruction.
    bool skipSpace()
    {
        for (;;)
        {
            while (isSpace(*p))
                ++p;
            if (startsWith("<!--"))
            {
                p += 4;
                if (!skipPast("-->"))
                    return false;
            }
            else if (startsWith("<?"))
            {
                p += 2;
                if (!skipPast("?>"))
                    return false;
            }
            else
            {
                return true;
            }
        }
    }

    void skipName()
    {
        while (isNameCharacter(*p))
            ++p;
    }

    // At '<': the tag with its attributes. opened: the element has content (no "/>").
    bool readTag(bool& opened)
    {
        ++p;
        if (!isNameCharacter(*p) && (!skipSpace() || !isNameCharacter(*p)))
            return false;
        skipName();
        for (;;)
        {
            if (!skipSpace())
                return false;
            const auto c = *p;
            if (c == '/')
            {
                if (p[1] != '>')
                    return false;
                p += 2;
                opened = false;
                return true;
            }
            if (c == '>')
            {
                ++p;
                opened = true;
                return true;
            }
            if (!isNameCharacter(c))
                return false;
            skipName();
            if (!skipSpace() || *p != '=')
                return false;
            ++p;
            if (!skipSpace() || (*p != '"' && *p != '\'') || !skipQuotedValue())
                return false;
        }
    }

    bool skipQuotedValue()
    {
        const auto quote = *p;
        ++p;
        int entities = 0;
        for (;;)
        {
            const auto c = *p;
            if (c == 0)
                return false;
            if (c == quote)
            {
                ++p;
                return true;
            }
            if (c == '&')
            {
                if (++entities > maxEntitiesPerValue || !skipEntity())
                    return false;
            }
            else
            {
                ++p;
            }
        }
    }

    // Character data up to the next tag.
    bool skipText()
    {
        for (;;)
        {
            const auto c = *p;
            if (c == 0)
                return false;
            if (c == '<')
            {
                if (!startsWith("<!--"))
                    return true;
                p += 4;
                if (!skipPast("-->"))
                    return false;
            }
            else if (c == '&')
            {
                if (!skipEntity())
                    return false;
            }
            else
            {
                ++p;
            }
        }
    }

    // At '&': only the forms the framework writes, which the parser reads in place. Any other
    // name sends the parser to the next ';' wherever it is, or into a definition's expansion.
    bool skipEntity()
    {
        ++p;
        for (const char* named : {"amp;", "quot;", "apos;", "lt;", "gt;"})
        {
            const auto length = static_cast<int>(std::strlen(named));
            if (p.compareIgnoreCaseUpTo(juce::CharPointer_ASCII(named), length) == 0)
            {
                p += length;
                return true;
            }
        }
        if (*p != '#')
            return false;
        ++p;
        const bool hex = *p == 'x' || *p == 'X';
        if (hex)
            ++p;
        int digits = 0;
        while (hex ? isHexDigit(*p) : isDecimalDigit(*p))
        {
            ++p;
            ++digits;
        }
        if (digits == 0 || digits > (hex ? 8 : 12) || *p != ';')
            return false;
        ++p;
        return true;
    }

    juce::String::CharPointerType p;
};
} // namespace

bool isSafeToParse(const juce::String& text)
{
    return NestingScan(text).run();
}

std::unique_ptr<juce::XmlElement> read(const void* data, int sizeInBytes)
{
    // The wrapping as getXmlFromBinary reads it; the text is the same string its parser would see.
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt(data) != stateMagic)
        return nullptr;
    const auto declaredBytes = static_cast<int>(juce::ByteOrder::littleEndianInt(juce::addBytesToPointer(data, 4)));
    if (declaredBytes <= 0)
        return nullptr;
    const int textBytes = std::min(sizeInBytes - 8, declaredBytes);
    if (textBytes > maxTextBytes)
        return nullptr;
    const auto text = juce::String::fromUTF8(static_cast<const char*>(data) + 8, textBytes);
    if (!isSafeToParse(text))
        return nullptr;
    return juce::parseXML(text);
}
} // namespace SavedStateReader
