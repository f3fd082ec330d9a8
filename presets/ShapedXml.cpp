#include "ShapedXml.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>

namespace ShapedXml
{
namespace
{
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')
           || c == '_' || c == '-' || c == ':' || c == '.';
}

bool isScalarValue(std::uint32_t codePoint)
{
    return codePoint > 0 && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

// Shortest forms only, no surrogates, nothing above U+10FFFF, no zero byte: after this check
// every byte with a meaning in the markup is a character of its own.
bool isValidUtf8(std::string_view text)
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
        if (codePoint < smallest || !isScalarValue(codePoint))
            return false;
    }
    return true;
}

void appendUtf8(std::string& out, std::uint32_t codePoint)
{
    if (codePoint < 0x80)
        out += static_cast<char>(codePoint);
    else if (codePoint < 0x800)
    {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x10000)
    {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

bool contains(const std::vector<std::string_view>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

juce::String toString(std::string_view utf8)
{
    return juce::String::fromUTF8(utf8.data(), static_cast<int>(utf8.size()));
}

class Reader
{
public:
    Reader(std::string_view text, const Shape& documentShape)
        : position(text.data()), end(text.data() + text.size()), shape(documentShape)
    {
    }

    std::unique_ptr<juce::XmlElement> document()
    {
        skipSpace();
        if (startsWith("<?xml"))
        {
            if (!skipPast("?>"))
                return nullptr;
            skipSpace();
        }
        if (shape.allowsDocumentType && startsWith("<!DOCTYPE"))
        {
            if (!documentType())
                return nullptr;
            skipSpace();
        }
        if (!startTag(shape.roots))
            return nullptr;
        while (!open.empty())
        {
            if (!content())
                return nullptr;
            if (startsWith("</") ? !endTag() : !startTag(open.back().shape->children))
                return nullptr;
        }
        skipSpace();
        return position == end ? std::move(root) : nullptr;
    }

private:
    struct OpenElement
    {
        std::unique_ptr<juce::XmlElement> element;
        const ElementShape* shape = nullptr;
        std::vector<std::unique_ptr<juce::XmlElement>> children;
        std::string text;
        bool textIsBlank = true;
    };

    bool startsWith(std::string_view literal) const
    {
        return static_cast<std::size_t>(end - position) >= literal.size()
               && std::string_view(position, literal.size()) == literal;
    }

    void skipSpace()
    {
        while (position < end && isSpace(*position))
            ++position;
    }

    bool skipPast(std::string_view literal)
    {
        const std::string_view rest(position, static_cast<std::size_t>(end - position));
        const auto found = rest.find(literal);
        if (found == std::string_view::npos)
            return false;
        position += found + literal.size();
        return true;
    }

    // Skipped to its ">"; one that declares anything ("[") or nests ("<") is refused.
    bool documentType()
    {
        for (position += 9; position < end; ++position)
        {
            if (*position == '[' || *position == '<')
                return false;
            if (*position == '>')
            {
                ++position;
                return true;
            }
        }
        return false;
    }

    std::string_view name()
    {
        const auto* start = position;
        while (position < end && isNameByte(*position))
            ++position;
        return {start, static_cast<std::size_t>(position - start)};
    }

    const ElementShape* shapeOf(std::string_view elementName) const
    {
        for (const auto& element : shape.elements)
            if (element.name == elementName)
                return &element;
        return nullptr;
    }

    // From "&": the five predefined entities and character references, as the framework writes them.
    bool entity(std::string& out, bool& isBlank)
    {
        ++position;
        if (startsWith("#"))
        {
            ++position;
            const bool hex = startsWith("x");
            if (hex)
                ++position;
            std::uint32_t codePoint = 0;
            int digits = 0;
            for (; position < end && *position != ';'; ++position)
            {
                const int digit = juce::CharacterFunctions::getHexDigitValue(static_cast<juce::juce_wchar>(*position));
                if (digit < 0 || (!hex && digit > 9) || ++digits > (hex ? 6 : 7))
                    return false;
                codePoint = codePoint * (hex ? 16u : 10u) + static_cast<std::uint32_t>(digit);
            }
            if (digits == 0 || position == end || !isScalarValue(codePoint))
                return false;
            ++position;
            appendUtf8(out, codePoint);
            isBlank = isBlank && codePoint < 0x80 && isSpace(static_cast<char>(codePoint));
            return true;
        }
        static constexpr std::pair<std::string_view, char> predefined[] = {
            {"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};
        for (const auto& [reference, character] : predefined)
            if (startsWith(reference))
            {
                position += reference.size();
                out += character;
                isBlank = false;
                return true;
            }
        return false;
    }

    bool quotedValue(std::string& value)
    {
        const char quote = *position++;
        bool isBlank = true;
        while (position < end && *position != quote)
        {
            if (*position == '<')
                return false;
            if (*position == '&')
            {
                if (!entity(value, isBlank))
                    return false;
            }
            else
                value += *position++;
        }
        if (position == end)
            return false;
        ++position;
        return true;
    }

    // From "<": a start tag whose element is allowed here; its attributes as the shape keeps them.
    bool startTag(const std::vector<std::string_view>& allowed)
    {
        if (!startsWith("<"))
            return false;
        ++position;
        const auto tag = name();
        const auto* elementShape = contains(allowed, tag) ? shapeOf(tag) : nullptr;
        if (elementShape == nullptr || ++elements > shape.mostElements
            || static_cast<int>(open.size()) >= shape.deepestNesting)
            return false;
        auto element = std::make_unique<juce::XmlElement>(toString(tag));

        for (int attributes = 0;;)
        {
            skipSpace();
            if (startsWith("/>"))
            {
                position += 2;
                attach(std::move(element));
                return true;
            }
            if (startsWith(">"))
            {
                ++position;
                open.push_back({std::move(element), elementShape, {}, {}, true});
                return true;
            }
            const auto attributeName = name();
            skipSpace();
            if (attributeName.empty() || !startsWith("="))
                return false;
            ++position;
            skipSpace();
            if (!startsWith("\"") && !startsWith("'"))
                return false;
            std::string value;
            if (!quotedValue(value) || ++attributes > shape.mostAttributesPerElement)
                return false;
            if (!contains(elementShape->attributes, attributeName))
                continue;
            const auto key = toString(attributeName);
            if (element->hasAttribute(key))
                return false;
            element->setAttribute(juce::Identifier(key), toString(value));
        }
    }

    // Up to the next "<": text where the element holds text, otherwise only white space. Line
    // ends read as the framework's parser reads them.
    bool content()
    {
        auto& current = open.back();
        while (position < end && *position != '<')
        {
            if (!current.shape->holdsText)
            {
                if (!isSpace(*position++))
                    return false;
                continue;
            }
            if (*position == '&')
            {
                if (!entity(current.text, current.textIsBlank))
                    return false;
                continue;
            }
            char c = *position++;
            if (c == '\r')
            {
                c = '\n';
                if (position < end && *position == '\n')
                    ++position;
            }
            current.text += c;
            current.textIsBlank = current.textIsBlank && isSpace(c);
        }
        return position < end;
    }

    bool endTag()
    {
        position += 2;
        auto closed = std::move(open.back());
        open.pop_back();
        if (name() != std::string_view(closed.shape->name))
            return false;
        skipSpace();
        if (!startsWith(">"))
            return false;
        ++position;
        // As the framework's parser: text of white space only is no text element.
        if (!closed.textIsBlank)
            closed.children.emplace_back(juce::XmlElement::createTextElement(toString(closed.text)));
        // Prepended from the last, so that adding each child costs the same.
        for (auto child = closed.children.rbegin(); child != closed.children.rend(); ++child)
            closed.element->prependChildElement(child->release());
        attach(std::move(closed.element));
        return true;
    }

    void attach(std::unique_ptr<juce::XmlElement> element)
    {
        if (open.empty())
            root = std::move(element);
        else
            open.back().children.push_back(std::move(element));
    }

    const char* position;
    const char* const end;
    const Shape& shape;
    std::vector<OpenElement> open;
    std::unique_ptr<juce::XmlElement> root;
    int elements = 0;
};
} // namespace

std::unique_ptr<juce::XmlElement> read(std::string_view utf8, const Shape& shape)
{
    if (utf8.size() > shape.largestTextBytes || !isValidUtf8(utf8))
        return nullptr;
    try
    {
        return Reader(utf8, shape).document();
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
}
} // namespace ShapedXml
