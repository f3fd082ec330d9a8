#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstddef>
#include <memory>

// Reads the XML document of a host state chunk ("VC2!", a 32-bit little-endian byte count, the
// UTF-8 text), as juce::AudioProcessor::getXmlFromBinary unwraps it, keeping only what the
// plug-in saves: a "Parameters" element with the preset's name and flag, holding one "PARAM"
// element with "id" and "value" per parameter. Other elements (a later version's) and other
// attributes are skipped, so a restored state is saved again as fast as any. A refused chunk
// gives null, like any that does not parse.
namespace SavedStateReader
{
// A state is about 1 KB; the largest one the plug-in writes (a 255-character preset name, each
// character written as a ten-character reference) stays under 4 KB.
inline constexpr std::size_t maxTextBytes = 64 * 1024;
// The plug-in writes two levels; elements a later version adds may nest a few more.
inline constexpr int maxNestingDepth = 16;
// One element per parameter, with room for products with many more than the chorus has.
inline constexpr int maxElements = 1024;
// The plug-in writes two per element.
inline constexpr int maxAttributesPerElement = 16;

std::unique_ptr<juce::XmlElement> read(const void* data, int sizeInBytes);

// The parameter tree of a document read above, built from it without the framework's typed
// attribute decoding.
juce::ValueTree toParameterTree(const juce::XmlElement& state);
} // namespace SavedStateReader
