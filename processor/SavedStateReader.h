#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Reads the XML document of a host state chunk ("VC2!", a 32-bit little-endian byte count, the
// UTF-8 text), as juce::AudioProcessor::getXmlFromBinary does, but only when the text is small and
// shallow enough to parse safely: the framework's parser recurses once per nesting level, so a deep
// document overflows the host thread's stack. The text is checked by one linear, non-recursive
// scan before the parser sees it. A refused chunk gives null, like any chunk that does not parse.
namespace SavedStateReader
{
// A real state is about 1 KB.
inline constexpr int maxTextBytes = 1 << 20;
// The state is two levels deep.
inline constexpr int maxNestingDepth = 256;

std::unique_ptr<juce::XmlElement> read(const void* data, int sizeInBytes);

// Whether the text is one well-formed element nested no deeper than maxNestingDepth, with only the
// entity forms the framework writes (the check preset files pass too).
bool isSafeToParse(const juce::String& text);
} // namespace SavedStateReader
