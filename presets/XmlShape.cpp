/*
 * Checks XML text in one forward pass before the framework's parser sees it, keeping only a depth
 * counter instead of a stack. document first skips what may come before the root. It then handles
 * each "<" by kind: an end tag lowers the depth and finishes the check when it reaches zero,
 * comments, character data and instructions are skipped whole, and a start tag raises the depth
 * when it opens content. Entity references are checked in text and in attribute values, and
 * nothing after the root is read.
 */
#include "XmlShape.h"

#include <cctype>
#include <cstring>

namespace XmlShape
{
namespace
{
// Walks the UTF-8 bytes; every character with a meaning in the markup is ASCII.
class Scanner
{
public:
    Scanner(const char* text, std::size_t length) : position(text), end(text + length) {}

    bool document(int deepestLevel)
    {
        if (!skipMisc(true))
            return false;
        // The root must begin with "<" and a name byte, so stray text or "</" before it refuses.
        if (!startsWith("<") || !isNameByte(peek(1)))
            return false;
        int depth = 0;
        while (position < end)
        {
            // Outside tags only "&" and "<" matter; every other byte, multi-byte UTF-8 included,
            // is passed over one at a time.
            if (*position == '&')
            {
                if (!entity())
                    return false;
                continue;
            }
            if (*position != '<')
            {
                ++position;
                continue;
            }
            if (startsWith("</"))
            {
                // The end tag is skipped to its ">" without reading its name.
                if (!skipPast(">"))
                    return false;
                if (--depth == 0)
                    return true; // what follows the root is never parsed
                continue;
            }
            if (startsWith("<!--") || startsWith("<![CDATA[") || startsWith("<?"))
            {
                if (!skipSection())
                    return false;
                continue;
            }
            bool opensContent = false;
            if (!startTag(opensContent))
                return false;
            // With deepestLevel 2, "<a><b><c>" fails at "<c>" with depth 3, while "<a><b><c/>"
            // passes, since a self-closing tag never raises the depth.
            if (opensContent && ++depth > deepestLevel)
                return false;
            if (!opensContent && depth == 0)
                return true; // an empty root
        }
        return false; // an element left open
    }

private:
    // Returns '\0' beyond the end, which no caller takes as a name byte, "=" or quote.
    char peek(std::size_t offset) const { return position + offset < end ? position[offset] : '\0'; }

    bool startsWith(const char* literal) const
    {
        const auto length = std::strlen(literal);
        return static_cast<std::size_t>(end - position) >= length && std::memcmp(position, literal, length) == 0;
    }

    // Only the text's bytes are lowercased, so the literal must already be lower case, as the
    // entity names are.
    bool startsWithIgnoringCase(const char* literal, std::size_t length) const
    {
        if (static_cast<std::size_t>(end - position) < length)
            return false;
        for (std::size_t i = 0; i < length; ++i)
            if (std::tolower(static_cast<unsigned char>(position[i])) != literal[i])
                return false;
        return true;
    }

    static bool isNameByte(char c)
    {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 || std::isalnum(byte) != 0 || c == '_' || c == '-' || c == ':' || c == '.';
    }

    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    void skipSpace()
    {
        while (position < end && isSpace(*position))
            ++position;
    }

    // Moves past the next occurrence of the literal; false when there is none.
    bool skipPast(const char* literal)
    {
        const auto length = std::strlen(literal);
        // The search starts at the current position and leaves it unchanged when nothing is found.
        for (auto* p = position; static_cast<std::size_t>(end - p) >= length; ++p)
            if (std::memcmp(p, literal, length) == 0)
            {
                position = p + length;
                return true;
            }
        return false;
    }

    // A comment, a CDATA section or a processing instruction, from its "<".
    bool skipSection()
    {
        if (startsWith("<!--"))
            return (position += 4, skipPast("-->"));
        if (startsWith("<![CDATA["))
            return (position += 9, skipPast("]]>"));
        return (position += 2, skipPast("?>"));
    }

    // Before the root: white space, comments, processing instructions (the declaration among
    // them) and one document type line, which the parser skips by counting angle brackets.
    bool skipMisc(bool allowDocumentType)
    {
        for (;;)
        {
            skipSpace();
            if (startsWith("<!--") || startsWith("<?"))
            {
                if (!skipSection())
                    return false;
                continue;
            }
            if (allowDocumentType && startsWith("<!DOCTYPE"))
            {
                allowDocumentType = false;
                position += 9;
                // For "<!DOCTYPE a [<!ELEMENT a ANY>]>", the count starts at 1, the inner "<"
                // makes it 2 and the two ">" bring it to 0, leaving position just past the last
                // ">". Quotes get no special treatment here.
                for (int open = 1; open > 0; ++position)
                {
                    if (position >= end)
                        return false;
                    if (*position == '<')
                        ++open;
                    else if (*position == '>')
                        --open;
                }
                continue;
            }
            return true;
        }
    }

    bool name()
    {
        const auto* start = position;
        while (position < end && isNameByte(*position))
            ++position;
        return position != start;
    }

    // From "<name" to its ">" or "/>", attribute values quoted and free of "<".
    bool startTag(bool& opensContent)
    {
        ++position;
        if (!name())
            return false;
        for (;;)
        {
            skipSpace();
            if (startsWith("/>"))
            {
                position += 2;
                opensContent = false;
                return true;
            }
            if (startsWith(">"))
            {
                ++position;
                opensContent = true;
                return true;
            }
            // No space is needed between attributes, so '<a b="1"c="2">' passes.
            if (!name())
                return false;
            skipSpace();
            if (peek(0) != '=')
                return false;
            ++position;
            skipSpace();
            const char quote = peek(0);
            if (quote != '"' && quote != '\'')
                return false;
            ++position;
            int entities = 0;
            while (position < end && *position != quote)
            {
                if (*position == '<')
                    return false;
                if (*position == '&')
                {
                    // The count covers one attribute value; references in text between tags are
                    // checked but not counted.
                    if (++entities > maxEntitiesPerValue || !entity())
                        return false;
                }
                else
                {
                    ++position;
                }
            }
            if (position >= end)
                return false;
            ++position;
        }
    }

    // "&amp;", "&lt;", "&gt;", "&quot;", "&apos;" (the parser ignores their case), "&#123;" or
    // "&#x7b;". Anything else would send the parser to the document's own declarations.
    bool entity()
    {
        ++position;
        if (peek(0) == '#')
        {
            ++position;
            const bool hex = peek(0) == 'x' || peek(0) == 'X';
            if (hex)
                ++position;
            int digits = 0;
            while (position < end && *position != ';')
            {
                const auto byte = static_cast<unsigned char>(*position);
                // Digit counts are bounded (8 hexadecimal, 12 decimal) but the value itself is not
                // checked; an upper or lower case "x" marks hexadecimal.
                if ((hex ? std::isxdigit(byte) : std::isdigit(byte)) == 0 || ++digits > (hex ? 8 : 12))
                    return false;
                ++position;
            }
            if (digits == 0 || position >= end)
                return false;
            ++position;
            return true;
        }
        for (const char* predefined : {"amp;", "lt;", "gt;", "quot;", "apos;"})
        {
            const auto length = std::strlen(predefined);
            if (startsWithIgnoringCase(predefined, length))
            {
                position += length;
                return true;
            }
        }
        return false;
    }

    const char* position;
    const char* const end;
};
} // namespace

bool isWellFormedWithin(const juce::String& text, int deepestLevel)
{
    // The length comes from the byte count, not from the terminator.
    const char* utf8 = text.toRawUTF8();
    return Scanner(utf8, text.getNumBytesAsUTF8()).document(deepestLevel);
}
} // namespace XmlShape
