#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// What a sample display hands a dropped audio file to: the product code that loads audio.
class SampleFileHandler
{
public:
    virtual ~SampleFileHandler() = default;

    // Loads the audio of the file. Called on the message thread, which must not open or decode
    // the file: making its reader may decode all of it.
    virtual void load(const juce::File& file) = 0;
};
