#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <string>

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

// Wraps any bytes, also ones that are no UTF-8 or no XML document, as a host could hand them over.
inline juce::MemoryBlock wrapStateBytes(const std::string& bytes)
{
    juce::MemoryOutputStream out;
    out.write("VC2!", 4);
    out.writeInt(static_cast<int>(bytes.size()));
    out.write(bytes.data(), bytes.size());
    return out.getMemoryBlock();
}

// Wraps any text with its terminating zero.
inline juce::MemoryBlock wrapStateText(const juce::String& text)
{
    const auto utf8 = text.toUTF8();
    return wrapStateBytes(std::string(utf8.getAddress(), utf8.sizeInBytes()));
}

// The XML inside a chunk; null when the chunk holds no wrapped document.
inline std::unique_ptr<juce::XmlElement> unwrapStateXml(const juce::MemoryBlock& chunk)
{
    return juce::AudioProcessor::getXmlFromBinary(chunk.getData(), static_cast<int>(chunk.getSize()));
}
} // namespace test_support
