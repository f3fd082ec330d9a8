#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The framework's wrapping of a host state chunk: "VC2!", a 32-bit little-endian byte count, the
// XML text and a terminating zero.
namespace test_support
{
inline juce::MemoryBlock wrapStateXml(const juce::XmlElement& xml)
{
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary(xml, chunk);
    return chunk;
}

// Wraps any text, also one that is not an XML document, as a host could hand it over.
inline juce::MemoryBlock wrapStateText(const juce::String& text)
{
    juce::MemoryOutputStream out;
    out.write("VC2!", 4);
    const auto utf8 = text.toUTF8();
    out.writeInt(static_cast<int>(utf8.sizeInBytes()));
    out.write(utf8.getAddress(), utf8.sizeInBytes());
    return out.getMemoryBlock();
}

// The XML inside a chunk; null when the chunk holds no wrapped document.
inline std::unique_ptr<juce::XmlElement> unwrapStateXml(const juce::MemoryBlock& chunk)
{
    return juce::AudioProcessor::getXmlFromBinary(chunk.getData(), static_cast<int>(chunk.getSize()));
}
} // namespace test_support
