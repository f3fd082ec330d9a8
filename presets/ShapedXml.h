#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

// The one door for XML text from outside the process (host states, preset and pack files). The
// framework's parser and typed tree attributes are general: their costs and recursion follow the
// text. This reader builds only the elements the shape knows, in one pass over the characters
// (the UTF-8 is checked first), without recursion, and skips within the same bounds what a later
// version or a person may add: other elements with all they hold, text where none belongs,
// comments, processing instructions, a document type. Every cost is linear in the text.
namespace ShapedXml
{
struct ElementShape
{
    std::string_view name;
    // Attributes kept; any other is read and dropped (never a typed "base64:" one).
    std::vector<std::string_view> attributes;
    // Elements read inside; any other is skipped with its content.
    std::vector<std::string_view> children;
    // Whether the element's text (and character data) is kept; otherwise it is skipped.
    bool holdsText = false;
};

struct Shape
{
    std::size_t largestTextBytes = 0;
    // Skipped elements count as well.
    int deepestNesting = 0;
    int mostElements = 0;
    int mostAttributesPerElement = 0;
    std::vector<std::string_view> roots;
    std::vector<ElementShape> elements;
};

// The document, read after one leading byte-order mark if there is one, or null when the text
// is not valid UTF-8, not well-formed, larger, deeper or longer than the shape allows, or its
// root is not one of the shape's. Refused as well: entities other than the five predefined ones
// and character references, and a document type that declares entities. Throws nothing but the
// unwinding of a cancelled thread.
std::unique_ptr<juce::XmlElement> read(std::string_view utf8, const Shape& shape);
} // namespace ShapedXml
