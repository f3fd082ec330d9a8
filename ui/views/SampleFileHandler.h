#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

// What a sample display hands a dropped audio file to: the product code that loads audio.
class SampleFileHandler
{
public:
    virtual ~SampleFileHandler() = default;

    // Why the audio behind the reader cannot be loaded, in words for the user; empty when it can.
    virtual juce::String refusalFor(const juce::AudioFormatReader& reader) const = 0;
    // Takes the reader over and loads its audio; the file is the one it reads.
    virtual void load(std::unique_ptr<juce::AudioFormatReader> reader, const juce::File& file) = 0;

    bool canLoad(const juce::AudioFormatReader& reader) const { return refusalFor(reader).isEmpty(); }
};
