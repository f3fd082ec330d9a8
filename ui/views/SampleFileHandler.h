#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// What a sample display hands a dropped audio file to: the product code that loads audio.
class SampleFileHandler
{
public:
    virtual ~SampleFileHandler() = default;

    // Why the audio behind the reader cannot be loaded, in words for the user; empty when it can.
    // Safe on any thread.
    virtual juce::String refusalFor(const juce::AudioFormatReader& reader) const = 0;
    // Loads the audio of the file. Called on the message thread, which must not open or decode
    // the file: making its reader may decode all of it.
    virtual void load(const juce::File& file) = 0;

    bool canLoad(const juce::AudioFormatReader& reader) const { return refusalFor(reader).isEmpty(); }
};
