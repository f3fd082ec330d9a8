#include "ui/views/SampleFileLoader.h"

#include "ui/views/SampleView.h"
#include "ui/views/ShortReadWatchStream.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace
{
constexpr int sampleFramesPerRead = 1 << 16;

// Uncompressed formats read exactly the bytes of the frames asked for, so a read that comes up
// short means the file ends early. Compressed decoders read ahead and come up short at every end.
bool readsFramesExactly(const juce::AudioFormatReader& reader)
{
    static const juce::StringArray exactFormats{juce::WavAudioFormat().getFormatName(),
                                                juce::AiffAudioFormat().getFormatName()};
    return exactFormats.contains(reader.getFormatName());
}

// Whether the header announces more audio than the whole file holds.
bool announcesMoreThanTheFileHolds(const juce::AudioFormatReader& reader)
{
    if (!readsFramesExactly(reader) || reader.input == nullptr)
        return false;
    const auto bytesPerFrame = static_cast<juce::int64>(reader.numChannels) * (reader.bitsPerSample / 8);
    return reader.lengthInSamples * bytesPerFrame > reader.input->getTotalLength();
}

const juce::String cutShortReason = "the file is cut short (it ends before the audio its header announces)";
} // namespace

struct SampleFileLoader::ReadResult
{
    int load = 0;
    juce::File file;
    juce::AudioBuffer<float> audio;
    double sampleRate = 0.0;
    // Empty when the audio was read.
    juce::String failure;
};

class SampleFileLoader::ReadJob : public juce::ThreadPoolJob
{
public:
    ReadJob(std::unique_ptr<juce::AudioFormatReader> audioReader, int channels, int load, juce::File file,
            juce::WeakReference<SampleFileLoader> owner)
        : juce::ThreadPoolJob("Sample file read"), reader(std::move(audioReader)), channelCount(channels),
          loader(std::move(owner)), result(std::make_shared<ReadResult>())
    {
        result->load = load;
        result->file = std::move(file);
    }

    JobStatus runJob() override
    {
        read();
        // The file is let go before the result travels.
        reader.reset();
        if (shouldExit())
            return jobHasFinished;
        juce::MessageManager::callAsync([owner = loader, finished = result] {
            if (auto* alive = owner.get())
                alive->finish(*finished);
        });
        return jobHasFinished;
    }

private:
    void read()
    {
        const auto frames = static_cast<int>(reader->lengthInSamples);
        auto& audio = result->audio;
        try
        {
            audio.setSize(channelCount, frames);
        }
        catch (const std::bad_alloc&)
        {
            result->failure = "there is not enough memory to hold it";
            return;
        }

        auto* watch = dynamic_cast<ShortReadWatchStream*>(reader->input);
        if (watch != nullptr)
            watch->forgetShortReads();
        std::vector<float*> destinations(static_cast<std::size_t>(channelCount));
        for (int done = 0; done < frames; done += sampleFramesPerRead)
        {
            if (shouldExit())
                return;
            for (int channel = 0; channel < channelCount; ++channel)
                destinations[static_cast<std::size_t>(channel)] = audio.getWritePointer(channel, done);
            if (!reader->read(destinations.data(), channelCount, done, std::min(sampleFramesPerRead, frames - done)))
            {
                result->failure = "reading it failed";
                return;
            }
        }
        if (watch != nullptr && watch->cameUpShort() && readsFramesExactly(*reader))
        {
            result->failure = cutShortReason;
            return;
        }
        // A broken float file may hold values that cannot be drawn.
        for (int channel = 0; channel < channelCount; ++channel)
        {
            auto* samples = audio.getWritePointer(channel);
            std::replace_if(samples, samples + frames, [](float value) { return !std::isfinite(value); }, 0.0f);
        }
        result->sampleRate = reader->sampleRate;
    }

    std::unique_ptr<juce::AudioFormatReader> reader;
    const int channelCount;
    const juce::WeakReference<SampleFileLoader> loader;
    const std::shared_ptr<ReadResult> result;
};

SampleFileLoader::SampleFileLoader(SampleView& display) : view(display) {}

SampleFileLoader::~SampleFileLoader()
{
    if (readers != nullptr)
        readers->removeAllJobs(true, -1);
    if (view.fileHandler == this)
        view.fileHandler = nullptr;
    // The waveforms must not point into audio that goes with this loader.
    if (sample.getNumChannels() > 0 && view.window->waveforms.front()->samples == sample.getReadPointer(0))
        view.clearSample();
}

juce::String SampleFileLoader::refusalFor(const juce::AudioFormatReader& reader) const
{
    if (reader.numChannels == 0)
        return "it has no audio channels";
    if (reader.lengthInSamples <= 0)
        return "it holds no audio";
    if (!(reader.sampleRate > 0.0))
        return "it has no sample rate";
    if (reader.lengthInSamples > maximumFrames)
        return "it is too long for the display";
    if (announcesMoreThanTheFileHolds(reader))
        return cutShortReason;
    return {};
}

void SampleFileLoader::load(std::unique_ptr<juce::AudioFormatReader> reader, const juce::File& file)
{
    if (reader == nullptr)
        return;
    if (const auto refusal = refusalFor(*reader); refusal.isNotEmpty())
    {
        view.setNotice("Cannot load " + file.getFileName() + ": " + refusal);
        return;
    }

    if (readers == nullptr)
        readers = std::make_unique<juce::ThreadPool>(1);
    // An unfinished load gives way; its result, should it still arrive, is ignored.
    readers->removeAllJobs(true, 0);
    ++latestLoad;
    loading = true;
    const auto channels = static_cast<int>(std::min<juce::int64>(reader->numChannels, view.window->waveformCount));
    readers->addJob(new ReadJob(std::move(reader), channels, latestLoad, file, this), true);
    view.setNotice("Loading " + file.getFileName() + "...");
}

void SampleFileLoader::finish(ReadResult& result)
{
    if (result.load != latestLoad)
        return;
    loading = false;
    if (result.failure.isNotEmpty())
    {
        view.setNotice("Cannot load " + result.file.getFileName() + ": " + result.failure);
        return;
    }
    sample = std::move(result.audio);
    sampleRate = result.sampleRate;
    loadedFile = result.file;
    view.showSample(sample.getArrayOfReadPointers(), sample.getNumChannels(), sample.getNumSamples());
}
