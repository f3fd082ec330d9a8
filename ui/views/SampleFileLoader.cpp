#include "ui/views/SampleFileLoader.h"

#include "files/OutsideFile.h"
#include "ui/views/SampleView.h"
#include "ui/views/ShortReadWatchStream.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace
{
constexpr int sampleFramesPerRead = 1 << 16;

bool isFormat(const juce::AudioFormatReader& reader, const juce::AudioFormat& format)
{
    return reader.getFormatName() == format.getFormatName();
}

// Uncompressed formats read exactly the bytes of the frames asked for, so a read that comes up
// short means the file ends early. Compressed decoders read ahead and come up short at every end.
bool readsFramesExactly(const juce::AudioFormatReader& reader)
{
    return isFormat(reader, juce::WavAudioFormat()) || isFormat(reader, juce::AiffAudioFormat());
}

// The most frames a file of this many bytes can hold in the reader's format, so that a header
// announcing more is refused before anything is allocated for it. Uncompressed formats store
// every frame whole. A FLAC frame holds at most 65535 frames (its block size is a 16-bit
// field) in at least 8 + channels bytes: a header of 6 bytes or more, a subframe header byte per
// channel and a 2-byte checksum. A Vorbis packet completes at most 4096 frames (a quarter of
// each of two overlapping blocks of at most 8192) in at least 2 bytes: one of data and its
// lacing value in the page's segment table. Any other format is held to the loosest of these.
juce::int64 mostFramesAFileCanHold(const juce::AudioFormatReader& reader, juce::int64 fileBytes)
{
    const juce::int64 channels = std::max(reader.numChannels, 1u);
    if (readsFramesExactly(reader))
        return fileBytes / (channels * std::max(reader.bitsPerSample / 8, 1u));
    if (isFormat(reader, juce::OggVorbisAudioFormat()))
        return fileBytes / 2 * 4096;
    return fileBytes / (8 + channels) * 65535;
}

// A reader for a regular file, made by the display's formats, reading through a watch that
// lives as long as the reader; null when no format reads the file.
struct WatchedReader
{
    std::unique_ptr<juce::AudioFormatReader> reader;
    ShortReadWatchStream* watch = nullptr;
};

WatchedReader openWatched(juce::AudioFormatManager& formats, const juce::File& file)
{
    // Read from what was opened: the path may name a FIFO or a device by now.
    auto opening = OutsideFile::open(file);
    if (opening.problem != OutsideFile::Problem::none)
        return {};
    auto watched = std::make_unique<ShortReadWatchStream>(OutsideFile::Opened::intoStream(std::move(opening.file)));
    auto* watch = watched.get();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(std::move(watched)));
    if (reader == nullptr)
        return {};
    return {std::move(reader), watch};
}

const juce::String cutShortReason = "the file is cut short (it ends before the audio its header announces)";
const juce::String noMemoryReason = "there is not enough memory to hold it";

// Makes room for at least the frames needed, growing by doubling but never past the frames the
// file announces: memory follows the audio that actually arrives.
bool makeRoom(juce::AudioBuffer<float>& audio, int channels, int needed, int announced)
{
    if (audio.getNumSamples() >= needed)
        return true;
    try
    {
        audio.setSize(channels, std::min(std::max(needed, 2 * audio.getNumSamples()), announced), true);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
}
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
    ReadJob(SampleView& display, int channels, int load, juce::File file, juce::WeakReference<SampleFileLoader> owner)
        : juce::ThreadPoolJob("Sample file read"), view(display), channelLimit(channels), loader(std::move(owner)),
          result(std::make_shared<ReadResult>())
    {
        result->load = load;
        result->file = std::move(file);
    }

    JobStatus runJob() override
    {
        // Made here, not on the message thread: a FLAC reader decodes the whole file when its
        // header gives no length.
        if (auto opened = openWatched(view.formatManager, result->file); opened.reader == nullptr)
            result->failure = "it is not an audio file that can be read";
        else if (const auto refusal = refusalOf(*opened.reader); refusal.isNotEmpty())
            result->failure = refusal;
        else
            read(*opened.reader, *opened.watch);
        // The file is let go (with the reader, above) before the result travels.
        if (shouldExit())
            return jobHasFinished;
        juce::MessageManager::callAsync([owner = loader, finished = result] {
            if (auto* alive = owner.get())
                alive->finish(*finished);
        });
        return jobHasFinished;
    }

private:
    void read(juce::AudioFormatReader& reader, ShortReadWatchStream& watch)
    {
        const int channelCount = std::min(static_cast<int>(reader.numChannels), channelLimit);
        // Within the frame limit, which refusalOf checked.
        const auto frames = static_cast<int>(reader.lengthInSamples);
        auto& audio = result->audio;
        // What the format read to make the reader is not the audio.
        watch.forgetShortReads();
        std::vector<float*> destinations(static_cast<std::size_t>(channelCount));
        for (int done = 0; done < frames; done += sampleFramesPerRead)
        {
            if (shouldExit())
                return;
            // A decoder that ran dry before the last block holds less than the header announces;
            // reading on would only give silence.
            if (watch.wasAskedPastTheEnd())
            {
                result->failure = cutShortReason;
                return;
            }
            const int count = std::min(sampleFramesPerRead, frames - done);
            if (!makeRoom(audio, channelCount, done + count, frames))
            {
                result->failure = noMemoryReason;
                return;
            }
            for (int channel = 0; channel < channelCount; ++channel)
                destinations[static_cast<std::size_t>(channel)] = audio.getWritePointer(channel, done);
            if (!reader.read(destinations.data(), channelCount, done, count))
            {
                result->failure = "reading it failed";
                return;
            }
        }
        if (watch.cameUpShort() && readsFramesExactly(reader))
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
        result->sampleRate = reader.sampleRate;
    }

    SampleView& view;
    const int channelLimit;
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

juce::String SampleFileLoader::refusalOf(const juce::AudioFormatReader& reader)
{
    if (reader.numChannels == 0)
        return "it has no audio channels";
    if (reader.lengthInSamples <= 0)
        return "it holds no audio";
    if (!(reader.sampleRate > 0.0))
        return "it has no sample rate";
    if (reader.lengthInSamples > maximumFrames)
        return "it is too long for the display";
    if (reader.input != nullptr
        && reader.lengthInSamples > mostFramesAFileCanHold(reader, reader.input->getTotalLength()))
        return cutShortReason;
    return {};
}

void SampleFileLoader::load(const juce::File& file)
{
    if (readers == nullptr)
        readers = std::make_unique<juce::ThreadPool>(1);
    // An unfinished load gives way; its result, should it still arrive, is ignored.
    readers->removeAllJobs(true, 0);
    ++latestLoad;
    loading = true;
    const auto channels = static_cast<int>(view.window->waveformCount);
    readers->addJob(new ReadJob(view, channels, latestLoad, file, this), true);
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
