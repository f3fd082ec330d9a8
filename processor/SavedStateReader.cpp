#include "SavedStateReader.h"

#include "presets/XmlShape.h"

#include <algorithm>

namespace SavedStateReader
{
namespace
{
// "VC2!" read as a little-endian number, as the framework writes it.
constexpr juce::uint32 stateMagic = 0x21324356;
} // namespace

bool isSafeToParse(const juce::String& text)
{
    return XmlShape::isWellFormedWithin(text, maxNestingDepth);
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
