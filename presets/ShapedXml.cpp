/*
 * Reads XML text into a juce::XmlElement tree limited by a Shape, and refuses the whole text
 * wherever it cannot be read within the shape's bounds. read checks the size and the UTF-8 and
 * strips one byte-order mark. A Reader then walks the bytes once, keeping a stack of open elements
 * instead of recursing: document alternates content, which gathers text up to the next tag, with
 * startTag or endTag. Elements the shape does not place where they stand get a stack entry with no
 * element, so all they hold is still checked for form and limits but then dropped. A finished
 * element joins its parent's pending children, or becomes the root once the stack is empty.
 */
#include "ShapedXml.h"

#include "ExceptionStop.h"

#include "files/Utf8Check.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace ShapedXml
{
namespace
{
constexpr std::string_view byteOrderMark{"\xEF\xBB\xBF"};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameByte(char c)
{
    // Any byte from 0x80 up counts, so a multi-byte UTF-8 character in a name is taken whole; read
    // has already checked that the text is valid UTF-8.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')
           || c == '_' || c == '-' || c == ':' || c == '.';
}

// Writes the code point as one to four UTF-8 bytes; callers pass only scalar values. For example
// U+00E9 takes the two-byte branch: 0xC0 | 3 gives 0xC3 and 0x80 | 0x29 gives 0xA9.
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

// Where text is kept: the element's text and whether it is white space only; null text when the
// text is skipped.
struct TextSink
{
    std::string* text = nullptr;
    bool* isBlank = nullptr;

    // A null text means the sink drops everything and isBlank is never touched; otherwise the text
    // stays blank only while every appended character is one of the four space characters.
    void append(char c) const
    {
        if (text == nullptr)
            return;
        *text += c;
        *isBlank = *isBlank && isSpace(c);
    }
};

// position and end point into the caller's text, and every name on the stack or in attributeNames
// is a view into it, so the text must outlive the Reader; read keeps it alive for the call.
class Reader
{
public:
    Reader(std::string_view text, const Shape& documentShape)
        : position(text.data()), end(text.data() + text.size()), shape(documentShape)
    {
    }

    std::unique_ptr<juce::XmlElement> document()
    {
        // The first element must be one of the shape's roots; if it is read as skipped, root is
        // never set and the final step returns null.
        if (!otherMarkup(true) || !startsWith("<") || !startTag(shape.roots))
            return nullptr;
        // Each round reads the current element's content up to a "<", then either closes it or
        // opens a child chosen from what the shape lists for it; a self-closing root leaves the
        // stack empty and skips the loop.
        while (!open.empty())
        {
            if (!content())
                return nullptr;
            if (startsWith("</") ? !endTag() : !startTag(childrenOfOpenElement()))
                return nullptr;
        }
        // After the root only space, comments and processing instructions may follow; anything
        // left after them, text included, gives null.
        if (!otherMarkup(false))
            return nullptr;
        return position == end ? std::move(root) : nullptr;
    }

private:
    struct OpenElement
    {
        std::string_view name;
        // Both null while the element is skipped.
        std::unique_ptr<juce::XmlElement> element;
        const ElementShape* shape = nullptr;
        std::vector<std::unique_ptr<juce::XmlElement>> children;
        // Collects text across the whole content, between children too, and becomes one text
        // element when the element closes.
        std::string text;
        bool textIsBlank = true;
    };

    // Compares only within the remaining bytes, so a literal longer than what is left never
    // matches.
    bool startsWith(std::string_view literal) const
    {
        return static_cast<std::size_t>(end - position) >= literal.size()
               && std::string_view(position, literal.size()) == literal;
    }

    // Whether any space was skipped.
    bool skipSpace()
    {
        const auto* start = position;
        while (position < end && isSpace(*position))
            ++position;
        return position != start;
    }

    // On failure position stays where it was; on success it lands just past the literal.
    bool skipPast(std::string_view literal)
    {
        const std::string_view rest(position, static_cast<std::size_t>(end - position));
        const auto found = rest.find(literal);
        if (found == std::string_view::npos)
            return false;
        position += found + literal.size();
        return true;
    }

    // Empty when the current byte cannot be part of a name; callers treat an empty name as
    // malformed.
    std::string_view name()
    {
        const auto* start = position;
        while (position < end && isNameByte(*position))
            ++position;
        return {start, static_cast<std::size_t>(position - start)};
    }

    // White space, comments and processing instructions before or after the root, and before
    // the root one document type.
    bool otherMarkup(bool beforeRoot)
    {
        // The document type is allowed only before the root and only once; a second one, or one
        // after the root, falls to the last branch and is refused by the caller.
        for (bool documentTypeAllowed = beforeRoot;;)
        {
            skipSpace();
            if (startsWith("<!--"))
            {
                if (!comment())
                    return false;
            }
            else if (startsWith("<?"))
            {
                if (!instruction())
                    return false;
            }
            else if (documentTypeAllowed && startsWith("<!DOCTYPE"))
            {
                if (!documentType())
                    return false;
                documentTypeAllowed = false;
            }
            else
                return true;
        }
    }

    // From "<!--": "--" may only end it.
    bool comment()
    {
        // Skipping "<!--" and then requiring ">" right after the first "--" means a comment
        // holding "--", such as "<!-- a -- b -->", is refused.
        position += 4;
        if (!skipPast("--"))
            return false;
        if (!startsWith(">"))
            return false;
        ++position;
        return true;
    }

    // From "<?", the XML declaration included.
    bool instruction()
    {
        position += 2;
        // A processing instruction needs a target name right after "<?", so "<? x?>" is refused;
        // what lies before the first "?>" is not looked at.
        return !name().empty() && skipPast("?>");
    }

    // From a quote: skipped whole, since it may hold ">", "[" or "<".
    bool literal()
    {
        // Only the opening quote character ends the literal, so '"' may appear inside '...' and
        // the reverse.
        const char quote = *position++;
        while (position < end && *position != quote)
            ++position;
        if (position == end)
            return false;
        ++position;
        return true;
    }

    // From "<!DOCTYPE": skipped to its ">". An internal subset may hold comments, processing
    // instructions and element, attribute-list and notation declarations, which change nothing
    // this reader keeps; an entity declaration or a parameter-entity reference refuses the document.
    bool documentType()
    {
        position += 9;
        return skipDeclaration(true);
    }

    // To and past the ">" of a declaration; literals are skipped whole, since they may hold ">",
    // "[" or "<".
    bool skipDeclaration(bool mayHoldSubset)
    {
        // Outside literals, a "<" or a "%" refuses, and "[" opens the internal subset only when
        // mayHoldSubset; after the subset only space and the closing ">" may follow.
        while (position < end)
        {
            if (*position == '"' || *position == '\'')
            {
                if (!literal())
                    return false;
            }
            else if (*position == '[' && mayHoldSubset)
            {
                ++position;
                if (!internalSubset())
                    return false;
                skipSpace();
                if (!startsWith(">"))
                    return false;
            }
            else if (*position == '>')
            {
                ++position;
                return true;
            }
            else if (*position == '<' || *position == '%' || *position == '[')
                return false;
            else
                ++position;
        }
        return false;
    }

    // Up to and past its "]".
    bool internalSubset()
    {
        for (;;)
        {
            skipSpace();
            if (startsWith("]"))
            {
                ++position;
                return true;
            }
            // Anything other than space, "]", a comment, an instruction or an element,
            // attribute-list or notation declaration leaves wellFormed false, so an "<!ENTITY"
            // declaration ends the read here.
            bool wellFormed = false;
            if (startsWith("<!--"))
                wellFormed = comment();
            else if (startsWith("<?"))
                wellFormed = instruction();
            else if (startsWith("<!ELEMENT") || startsWith("<!ATTLIST") || startsWith("<!NOTATION"))
            {
                // Skips only "<!", so skipDeclaration walks the keyword itself as plain bytes.
                position += 2;
                wellFormed = skipDeclaration(false);
            }
            if (!wellFormed)
                return false;
        }
    }

    const ElementShape* shapeOf(std::string_view elementName) const
    {
        for (const auto& element : shape.elements)
            if (element.name == elementName)
                return &element;
        return nullptr;
    }

    const std::vector<std::string_view>& childrenOfOpenElement() const
    {
        // A skipped element has no shape, so the empty list makes each of its children skipped
        // too, to any depth.
        static const std::vector<std::string_view> none;
        const auto* current = open.back().shape;
        return current != nullptr ? current->children : none;
    }

    // From "&": the five predefined entities and character references, as the framework writes them.
    bool entity(const TextSink& sink)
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
            // Digits stop at ';'. The limits of 7 decimal or 6 hexadecimal digits keep the value
            // below 2^32, and the scalar check then refuses zero, surrogates and anything above
            // U+10FFFF. For example "&#x41;" gives 0x41, one byte "A". Only a lowercase "x" marks
            // hexadecimal: in "&#X41;" the "X" is not a digit, so the reference is refused.
            for (; position < end && *position != ';'; ++position)
            {
                const int digit = juce::CharacterFunctions::getHexDigitValue(static_cast<juce::juce_wchar>(*position));
                if (digit < 0 || (!hex && digit > 9) || ++digits > (hex ? 6 : 7))
                    return false;
                codePoint = codePoint * (hex ? 16u : 10u) + static_cast<std::uint32_t>(digit);
            }
            if (digits == 0 || position == end || !Utf8Check::isScalarValue(codePoint))
                return false;
            ++position;
            // The reference is added as UTF-8. It keeps the text blank only when it names one of
            // the four space characters, as "&#32;" does.
            if (sink.text != nullptr)
            {
                appendUtf8(*sink.text, codePoint);
                *sink.isBlank = *sink.isBlank && codePoint < 0x80 && isSpace(static_cast<char>(codePoint));
            }
            return true;
        }
        // Names are matched case-sensitively and with their ";", so "&AMP;", or "&amp" without the
        // semicolon, refuses the text.
        static constexpr std::pair<std::string_view, char> predefined[] = {
            {"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};
        for (const auto& [reference, character] : predefined)
            if (startsWith(reference))
            {
                position += reference.size();
                sink.append(character);
                return true;
            }
        return false;
    }

    // value receives raw bytes and decoded references, with no change to spaces or line ends; the
    // local blank flag only feeds the sink.
    bool quotedValue(std::string& value)
    {
        const char quote = *position++;
        bool isBlank = true;
        const TextSink sink{&value, &isBlank};
        while (position < end && *position != quote)
        {
            if (*position == '<')
                return false;
            if (*position == '&')
            {
                if (!entity(sink))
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

    // From "<": a start tag. An element the shape has here is built with the attributes the shape
    // keeps; any other is read, counted and skipped with all it holds.
    bool startTag(const std::vector<std::string_view>& known)
    {
        ++position;
        const auto tag = name();
        // elements counts every start tag, skipped ones included. The depth test runs before the
        // push, so with deepestNesting 2 a third nested tag is refused even when it closes itself.
        if (tag.empty() || ++elements > shape.mostElements || static_cast<int>(open.size()) >= shape.deepestNesting)
            return false;
        // The tag is built only when it is listed where it stands and also has an ElementShape;
        // otherwise element stays null and its subtree is read as skipped.
        const auto* elementShape = contains(known, tag) ? shapeOf(tag) : nullptr;
        auto element = elementShape != nullptr ? std::make_unique<juce::XmlElement>(toString(tag)) : nullptr;

        // Holds views into the text for this tag only, used to count the attributes and catch
        // duplicates.
        attributeNames.clear();
        for (;;)
        {
            const bool spaced = skipSpace();
            if (startsWith("/>"))
            {
                position += 2;
                if (element != nullptr)
                    attach(std::move(element));
                return true;
            }
            if (startsWith(">"))
            {
                ++position;
                open.push_back({tag, std::move(element), elementShape, {}, {}, true});
                return true;
            }
            const auto attributeName = name();
            // Every attribute must follow white space, so '<a b="1"c="2">' is refused at "c".
            if (!spaced || attributeName.empty())
                return false;
            skipSpace();
            if (!startsWith("="))
                return false;
            ++position;
            skipSpace();
            if (!startsWith("\"") && !startsWith("'"))
                return false;
            std::string value;
            // The attribute limit and the duplicate test count every attribute, including the ones
            // the shape drops.
            if (!quotedValue(value)
                || static_cast<int>(attributeNames.size()) >= shape.mostAttributesPerElement
                || contains(attributeNames, attributeName))
                return false;
            attributeNames.push_back(attributeName);
            if (element != nullptr && contains(elementShape->attributes, attributeName))
                element->setAttribute(juce::Identifier(toString(attributeName)), toString(value));
        }
    }

    // From "<![CDATA[": its characters are text.
    bool characterData(const TextSink& sink)
    {
        position += 9;
        const auto* start = position;
        if (!skipPast("]]>"))
            return false;
        // The bytes between "<![CDATA[" and "]]>" reach the sink as they are, without the line-end
        // change that content makes.
        for (const auto* c = start; c < position - 3; ++c)
            sink.append(*c);
        return true;
    }

    // Up to the next tag: text, kept where the element holds text, with comments, character data
    // and processing instructions between. Line ends read as the framework's parser reads them.
    bool content()
    {
        // The sink keeps text only for a built element whose shape holds text; for every other
        // element, text and references are still checked, then dropped.
        auto& current = open.back();
        const TextSink sink = current.shape != nullptr && current.shape->holdsText
                                  ? TextSink{&current.text, &current.textIsBlank}
                                  : TextSink{};
        while (position < end)
        {
            // The loop stops at a tag and returns true only for "<" starting a start or end tag;
            // any other "<!" form, such as a document type inside content, refuses the text.
            bool wellFormed = true;
            if (startsWith("<!--"))
                wellFormed = comment();
            else if (startsWith("<![CDATA["))
                wellFormed = characterData(sink);
            else if (startsWith("<?"))
                wellFormed = instruction();
            else if (*position == '<')
                return !startsWith("<!");
            else if (*position == '&')
                wellFormed = entity(sink);
            else
            {
                char c = *position++;
                // "\r\n" and a lone "\r" both become one "\n".
                if (c == '\r')
                {
                    c = '\n';
                    if (position < end && *position == '\n')
                        ++position;
                }
                sink.append(c);
            }
            if (!wellFormed)
                return false;
        }
        // Running out of text while an element is still open refuses the document.
        return false;
    }

    bool endTag()
    {
        position += 2;
        // The entry leaves the stack before its name is compared, so "<a></b>" ends the read with
        // null.
        auto closed = std::move(open.back());
        open.pop_back();
        if (name() != closed.name)
            return false;
        skipSpace();
        if (!startsWith(">"))
            return false;
        ++position;
        // A skipped element yields nothing. For a built one, any text element goes after all the
        // child elements, whatever order text and children had in the source.
        if (closed.element == nullptr)
            return true;
        // As the framework's parser: text of white space only is no text element.
        if (closed.shape->holdsText && !closed.textIsBlank)
            closed.children.emplace_back(juce::XmlElement::createTextElement(toString(closed.text)));
        // Prepended from the last, so that adding each child costs the same.
        for (auto child = closed.children.rbegin(); child != closed.children.rend(); ++child)
            closed.element->prependChildElement(child->release());
        attach(std::move(closed.element));
        return true;
    }

    // With the stack empty the element is the document's root; otherwise it waits among the
    // parent's children until the parent closes.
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
    std::vector<std::string_view> attributeNames;
    std::unique_ptr<juce::XmlElement> root;
    // Start tags read so far, compared with shape.mostElements.
    int elements = 0;
};
} // namespace

std::unique_ptr<juce::XmlElement> read(std::string_view utf8, const Shape& shape)
{
    // Whatever goes wrong inside (memory, the framework) refuses the text and stays here.
    std::unique_ptr<juce::XmlElement> document;
    runStoppingExceptions([&] {
        // The size test comes before the UTF-8 scan, so an oversized text is refused without being
        // scanned. Only one mark is removed, and only after validation.
        if (utf8.size() > shape.largestTextBytes || !Utf8Check::isValid(utf8))
            return;
        // XML allows one byte-order mark before the document.
        if (utf8.starts_with(byteOrderMark))
            utf8.remove_prefix(byteOrderMark.size());
        document = Reader(utf8, shape).document();
    });
    return document;
}
} // namespace ShapedXml
