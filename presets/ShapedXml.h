#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

// The one door for XML text from outside the process (host states, preset and pack files). The
// framework's parser and typed tree attributes are general: their costs and recursion follow the
// text. This reader takes only the shape the plug-in writes, in one pass over the characters
// (the UTF-8 is checked first), without recursion, and builds the element tree itself, so every
// cost is linear in the text and bounded by the shape.
namespace ShapedXml
{
struct ElementShape
{
    std::string_view name;
    // Attributes kept; any other is read and dropped (never a typed "base64:" one).
    std::vector<std::string_view> attributes;
    // Elements allowed inside.
    std::vector<std::string_view> children;
    // Whether the element holds text; otherwise only white space stands between its children.
    bool holdsText = false;
};

struct Shape
{
    std::size_t largestTextBytes = 0;
    int deepestNesting = 0;
    int mostElements = 0;
    // Counted with the dropped ones.
    int mostAttributesPerElement = 0;
    // A document type line without declarations of its own (property-list tools write one).
    bool allowsDocumentType = false;
    std::vector<std::string_view> roots;
    std::vector<ElementShape> elements;
};

// The document, or null when the text is not valid UTF-8, is larger or deeper than the shape
// allows, or holds anything the shape does not: comments, character data, processing
// instructions after the declaration, entities other than the five predefined ones and
// character references, unknown elements, text where children belong. Never throws.
std::unique_ptr<juce::XmlElement> read(std::string_view utf8, const Shape& shape);
} // namespace ShapedXml
