#include "PropertyList.h"

#include "ShapedXml.h"

#include <array>
#include <charconv>


namespace PropertyList
{
namespace
{
// What this plug-in and standard property-list tools write: values of the kinds a property list
// has, dictionaries and arrays nested a few levels.
const ShapedXml::Shape& documentShape()
{
    static const std::vector<std::string_view> values{"key",  "real", "integer", "string", "true",
                                                      "false", "date", "data",   "array",  "dict"};
    // Built once, on the first call, and shared by every later parse.
    static const ShapedXml::Shape shape{
        largestTextBytes, deepestNesting, mostElements, 8, {"plist"},
        {{"plist", {"version"}, {"dict"}, false},
         {"dict", {}, values, false},
         {"array", {}, values, false},
         {"key", {}, {}, true},
         {"real", {}, {}, true},
         {"integer", {}, {}, true},
         {"string", {}, {}, true},
         {"date", {}, {}, true},
         {"data", {}, {}, true},
         {"true", {}, {}, false},
         {"false", {}, {}, false}}};
    return shape;
}
} // namespace

std::unique_ptr<juce::XmlElement> parseText(const juce::String& text)
{
    // Hands ShapedXml the UTF-8 bytes with their byte count.
    return ShapedXml::read({text.toRawUTF8(), text.getNumBytesAsUTF8()}, documentShape());
}

juce::String textOf(const juce::XmlElement& element)
{
    const auto* first = element.getFirstChildElement();
    return first != nullptr && first->isTextElement() ? first->getText() : juce::String();
}

void walkDictionary(const juce::XmlElement* document, const Visitor& visit)
{
    if (document == nullptr)
        return;
    const auto* dictionary = document->getFirstChildElement();
    if (dictionary == nullptr)
        return;

    // Starts empty, so a value before any key is visited under the empty key; a key also stays
    // current for every value until the next key.
    juce::String currentKey;
    for (const auto* element : dictionary->getChildIterator())
    {
        // Skips the whitespace text between elements.
        if (element->isTextElement())
            continue;
        if (element->hasTagName("key"))
            currentKey = textOf(*element);
        if (!visit(currentKey, *element))
            return;
    }
}

std::unique_ptr<juce::XmlElement> createDocument()
{
    auto document = std::make_unique<juce::XmlElement>("plist");
    document->setAttribute("version", "1.0");
    document->createNewChildElement("dict");
    return document;
}

juce::XmlElement& dictionaryOf(juce::XmlElement& document)
{
    // The document must have a "dict" child, as createDocument gives it.
    return *document.getChildByName("dict");
}

juce::XmlElement& appendTextElement(juce::XmlElement& parent, const juce::String& tag, const juce::String& text)
{
    auto* element = parent.createNewChildElement(tag);
    // Without a text child, textOf reads the element back as empty.
    if (text.isNotEmpty())
        element->addTextElement(text);
    return *element;
}

void appendKey(juce::XmlElement& dictionary, const juce::String& key)
{
    appendTextElement(dictionary, "key", key);
}

juce::String formatReal(float value)
{
    // to_chars never depends on the C locale, unlike printf.
    std::array<char, 32> digits{};
    // Six significant digits: 1234567 gives 1.23457e+06; 32 characters hold any float in this
    // format.
    const auto result =
        std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general, 6);
    return juce::String(digits.data(), static_cast<size_t>(result.ptr - digits.data()));
}

juce::String toDocumentText(const juce::XmlElement& document)
{
    // The default format: declaration, no document type, CR LF line ends.
    return document.toString();
}
} // namespace PropertyList
