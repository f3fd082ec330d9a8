#pragma once

#include "ui/views/SampleFileHandler.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

class SampleView;

// Loads the audio files dropped on a sample display: opens, checks and reads the file on a
// background thread and shows the audio on the message thread once all of it is read. Until
// then, and when the load fails, the display keeps what it showed and says what is happening.
// A newer drop supersedes an unfinished one. Lives no longer than the view it shows on.
class SampleFileLoader : public SampleFileHandler
{
public:
    // About 46 minutes at 48 kHz; a gigabyte of stereo audio, the most a load ever takes.
    static constexpr juce::int64 maximumFrames = juce::int64{1} << 27;

    explicit SampleFileLoader(SampleView& display);
    ~SampleFileLoader() override;

    SampleFileLoader(const SampleFileLoader&) = delete;
    SampleFileLoader& operator=(const SampleFileLoader&) = delete;

    void load(const juce::File& file) override;
    // Why the audio behind the reader cannot be loaded, in words for the user; empty when it
    // can. Safe on any thread.
    static juce::String refusalOf(const juce::AudioFormatReader& reader);

    bool isLoading() const noexcept { return loading; }
    // The audio shown: up to as many channels as the display has waveforms. Empty until a load
    // succeeded.
    const juce::AudioBuffer<float>& getSample() const noexcept { return sample; }
    double getSampleRate() const noexcept { return sampleRate; }
    const juce::File& getFile() const noexcept { return loadedFile; }

private:
    struct ReadResult;
    class ReadJob;

    void finish(ReadResult& result);

    SampleView& view;
    // Made at the first load.
    std::unique_ptr<juce::ThreadPool> readers;
    juce::AudioBuffer<float> sample;
    double sampleRate = 0.0;
    juce::File loadedFile;
    int latestLoad = 0;
    bool loading = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE(SampleFileLoader)
};
