/*
 * Unwraps a host state chunk written in the framework's binary XML form and reads its text against
 * a fixed shape. That shape is a Parameters root with PresetName and HasPresetBeenModified
 * attributes, plus PARAM children holding id and value. toParameterTree then copies the accepted
 * element into a value tree of the same layout.
 */
#include "SavedStateReader.h"

#include "presets/ShapedXml.h"

#include <algorithm>
#include <cstring>

namespace SavedStateReader
{
namespace
{
// "VC2!" read as a little-endian number, as the framework writes it.
constexpr juce::uint32 stateMagic = 0x21324356;

// Built on the first call and shared by every later read.
const ShapedXml::Shape& stateShape()
{
    static const ShapedXml::Shape shape{maxTextBytes,
                                        maxNestingDepth,
                                        maxElements,
                                        maxAttributesPerElement,
                                        {"Parameters"},
                                        {{"Parameters", {"PresetName", "HasPresetBeenModified"}, {"PARAM"}, false},
                                         {"PARAM", {"id", "value"}, {}, false}}};
    return shape;
}
} // namespace

std::unique_ptr<juce::XmlElement> read(const void* data, int sizeInBytes)
{
    // The wrapping as getXmlFromBinary reads it.
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt(data) != stateMagic)
        return nullptr;
    // Bytes 4 to 7 declare the text length; zero is refused, and so is a length too large for int,
    // which turns negative in this cast.
    const auto declaredBytes = static_cast<int>(juce::ByteOrder::littleEndianInt(juce::addBytesToPointer(data, 4)));
    if (declaredBytes <= 0)
        return nullptr;
    const auto* text = static_cast<const char*>(data) + 8;
    // Takes the shorter of what the chunk holds and what it declares: a 20-byte chunk declaring
    // 100 bytes gives 12 text bytes.
    auto textBytes = static_cast<std::size_t>(std::min(sizeInBytes - 8, declaredBytes));
    // The framework's text ends at a zero byte.
    if (const auto* zero = static_cast<const char*>(std::memchr(text, 0, textBytes)))
        textBytes = static_cast<std::size_t>(zero - text);
    return ShapedXml::read({text, textBytes}, stateShape());
}

juce::ValueTree toParameterTree(const juce::XmlElement& state)
{
    // Attribute values are copied as strings; ParameterValueSanitiser parses the values later.
    const auto copyAttributes = [](const juce::XmlElement& element, juce::ValueTree& tree) {
        for (int i = 0; i < element.getNumAttributes(); ++i)
            tree.setProperty(element.getAttributeName(i), element.getAttributeValue(i), nullptr);
    };
    juce::ValueTree tree(state.getTagName());
    copyAttributes(state, tree);
    // Only one level of children is copied, since PARAM elements in the shape have no children of
    // their own.
    for (const auto* child : state.getChildIterator())
    {
        juce::ValueTree entry(child->getTagName());
        copyAttributes(*child, entry);
        tree.appendChild(entry, nullptr);
    }
    return tree;
}
} // namespace SavedStateReader
