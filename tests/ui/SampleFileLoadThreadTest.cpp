#include "SampleDisplayTestSupport.h"
#include "Screenshots.h"
#include "SampleFiles.h"
#include "support/HeapUse.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using namespace ui_test;
namespace files = sample_files;

// Where a load through the gated formats below is, and the gates that hold it.
struct LoadGates
{
    // Open them to let the making of readers, or the reading of audio, go on.
    juce::WaitableEvent makingReaders{true};
    juce::WaitableEvent readingAudio{true};
    std::atomic<bool> heldMakingAReader{false};
    std::atomic<bool> audioRead{false};
    std::atomic<bool> touchedOnTheMessageThread{false};
    std::atomic<bool> readerGone{false};
    // The most the heap held while a reader read audio or went (with the audio read still held).
    std::atomic<std::size_t> largestHeapBytes{0};

    void noteHeapUse()
    {
        const std::size_t now = heapBytesInUse();
        std::size_t largest = largestHeapBytes.load();
        while (now > largest && !largestHeapBytes.compare_exchange_weak(largest, now))
        {
        }
    }
};

// Waits at the gate until it opens; false when the job doing it is asked to stop first.
bool passGate(juce::WaitableEvent& gate)
{
    while (!gate.wait(10))
        if (auto* job = juce::ThreadPoolJob::getCurrentThreadPoolJob(); job != nullptr && job->shouldExit())
            return false;
    return true;
}

// Passes everything on to a stream it does not own.
class StreamView : public juce::InputStream
{
public:
    explicit StreamView(juce::InputStream& viewed) : source(viewed) {}
    juce::int64 getTotalLength() override { return source.getTotalLength(); }
    bool isExhausted() override { return source.isExhausted(); }
    int read(void* destBuffer, int maxBytesToRead) override { return source.read(destBuffer, maxBytesToRead); }
    juce::int64 getPosition() override { return source.getPosition(); }
    bool setPosition(juce::int64 newPosition) override { return source.setPosition(newPosition); }

private:
    juce::InputStream& source;
};

// A real decoder's reader whose reads of audio wait at a gate, as on a slow disk, and a read in
// progress gives up when its job is asked to stop.
class GatedReader : public juce::AudioFormatReader
{
public:
    GatedReader(std::unique_ptr<juce::AudioFormatReader> decoder, LoadGates& loadGates)
        : juce::AudioFormatReader(new StreamView(*decoder->input), decoder->getFormatName()),
          inner(std::move(decoder)), gates(loadGates)
    {
        sampleRate = inner->sampleRate;
        bitsPerSample = inner->bitsPerSample;
        lengthInSamples = inner->lengthInSamples;
        numChannels = inner->numChannels;
        usesFloatingPointData = inner->usesFloatingPointData;
    }
    ~GatedReader() override
    {
        gates.noteHeapUse();
        gates.readerGone = true;
    }

    bool readSamples(int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                     juce::int64 startSampleInFile, int numSamples) override
    {
        if (juce::MessageManager::existsAndIsCurrentThread())
            gates.touchedOnTheMessageThread = true;
        gates.noteHeapUse();
        gates.audioRead = true;
        if (!passGate(gates.readingAudio))
            return false;
        return inner->readSamples(destChannels, numDestChannels, startOffsetInDestBuffer, startSampleInFile,
                                  numSamples);
    }

private:
    std::unique_ptr<juce::AudioFormatReader> inner;
    LoadGates& gates;
};

// A real format whose readers are made only once the making gate opens, and then read audio
// through the reading gate. On the message thread, where waiting would stall the test, it
// notes that it was used there instead.
class GatedFormat : public juce::AudioFormat
{
public:
    GatedFormat(std::unique_ptr<juce::AudioFormat> realFormat, LoadGates& loadGates)
        : juce::AudioFormat(realFormat->getFormatName(), realFormat->getFileExtensions()),
          format(std::move(realFormat)), gates(loadGates)
    {
    }

    juce::Array<int> getPossibleSampleRates() override { return format->getPossibleSampleRates(); }
    juce::Array<int> getPossibleBitDepths() override { return format->getPossibleBitDepths(); }
    bool canDoStereo() override { return format->canDoStereo(); }
    bool canDoMono() override { return format->canDoMono(); }

    juce::AudioFormatReader* createReaderFor(juce::InputStream* source, bool deleteStreamIfOpeningFails) override
    {
        if (juce::MessageManager::existsAndIsCurrentThread())
            gates.touchedOnTheMessageThread = true;
        else
        {
            gates.heldMakingAReader = true;
            if (!passGate(gates.makingReaders))
            {
                if (deleteStreamIfOpeningFails)
                    delete source;
                return nullptr;
            }
        }
        std::unique_ptr<juce::AudioFormatReader> reader(format->createReaderFor(source, deleteStreamIfOpeningFails));
        return reader != nullptr ? new GatedReader(std::move(reader), gates) : nullptr;
    }

    juce::AudioFormatWriter* createWriterFor(juce::OutputStream*, double, unsigned int, int,
                                             const juce::StringPairArray&, int) override
    {
        return nullptr;
    }

private:
    std::unique_ptr<juce::AudioFormat> format;
    LoadGates& gates;
};

class SampleFileLoadThreadTest : public SampleDisplayTest
{
protected:
    SampleFileLoadThreadTest() { placeContainer(); }

    // Dropped on the display through the window, as the platform delivers a drop.
    void drop(const juce::File& file) { drop(file.getFullPathName()); }
    void drop(const juce::String& path)
    {
        const auto over = window.getLocalPoint(&view(), juce::Point<int>(400, 100));
        ASSERT_TRUE(window.getPeer()->handleDragDrop({juce::StringArray(path), {}, over}));
    }

    // Until the drop has been delivered and its load, if any, has ended.
    bool settled()
    {
        return pumpUntil([this] { return !view().notice.startsWith("Loading") && !container->loader->isLoading(); });
    }

    juce::File dropAndWaitForTheNotice(const juce::File& file)
    {
        view().setNotice("dropped");
        drop(file);
        EXPECT_TRUE(pumpUntil([this] { return view().notice != "dropped"; }));
        EXPECT_TRUE(settled());
        return file;
    }

    // FLAC and Ogg Vorbis files are read through the gates.
    void gateCompressedFormats() { registerFormats(false); }
    // Files of every format are read through the gates.
    void gateEveryFormat() { registerFormats(true); }

    void registerFormats(bool gateUncompressed)
    {
        auto& formats = view().formatManager;
        formats.clearFormats();
        const auto add = [&](std::unique_ptr<juce::AudioFormat> format, bool gated, bool isDefault) {
            formats.registerFormat(gated ? new GatedFormat(std::move(format), gates) : format.release(), isDefault);
        };
        add(std::make_unique<juce::WavAudioFormat>(), gateUncompressed, true);
        add(std::make_unique<juce::AiffAudioFormat>(), gateUncompressed, false);
        add(std::make_unique<juce::FlacAudioFormat>(), true, false);
        add(std::make_unique<juce::OggVorbisAudioFormat>(), true, false);
    }

    static constexpr int gatedLoadFrames = 1000;

    // A load whose audio reads wait at the gate; true once it has started reading.
    bool startGatedLoad(const char* name)
    {
        gateCompressedFormats();
        gates.makingReaders.signal();
        // FLAC whatever the name: formats go by content.
        juce::FlacAudioFormat flac;
        drop(files::write(flac, folder.get().getChildFile(name), files::ramps(2, gatedLoadFrames)));
        // The drop is delivered by a message.
        return pumpUntil([this] { return gates.audioRead.load(); });
    }

    ~SampleFileLoadThreadTest() override
    {
        // Before the gates go: loads in progress use them.
        container.reset();
    }

    LoadGates gates;
    TemporaryFolder folder;
};

TEST_F(SampleFileLoadThreadTest, ADropLoadsTheFileOffTheMessageThreadAndShowsIt)
{
    struct Case
    {
        const char* name;
        int channels;
        // Ogg Vorbis is lossy.
        float tolerance;
    };
    const Case cases[] = {{"stereo.wav", 2, 1e-6f},  {"stereo.aiff", 2, 1e-6f}, {"mono.wav", 1, 1e-6f},
                          {"mono.aif", 1, 1e-6f},    {"stereo.flac", 2, 1e-6f}, {"stereo.ogg", 2, 0.05f}};
    // Open gates: they only note where the formats were used.
    gateEveryFormat();
    gates.makingReaders.signal();
    gates.readingAudio.signal();
    for (const auto& c : cases)
    {
        const int frames = 4801;
        const auto target = files::writeByExtension(folder.get().getChildFile(c.name), files::ramps(c.channels, frames));
        gates.heldMakingAReader = false;
        gates.audioRead = false;

        drop(target);
        ASSERT_TRUE(pumpUntil([this, &target] { return container->loader->getFile() == target; })) << c.name;
        container->update();

        // Another thread read the file: it made the reader, which read the audio.
        EXPECT_TRUE(gates.heldMakingAReader) << c.name;
        EXPECT_TRUE(gates.audioRead) << c.name;
        EXPECT_FALSE(gates.touchedOnTheMessageThread) << c.name;

        EXPECT_TRUE(view().notice.isEmpty()) << c.name << ": " << view().notice;
        EXPECT_EQ(container->loader->getSampleRate(), 48000.0);
        EXPECT_EQ(view().window->visibleChannels, c.channels);
        EXPECT_EQ(waveform(1).isVisible(), c.channels == 2) << c.name;
        for (int channel = 0; channel < c.channels; ++channel)
        {
            const auto& shown = waveform(static_cast<std::size_t>(channel));
            ASSERT_EQ(shown.sampleCount, frames) << c.name;
            for (const int i : {1, 2400, frames - 100})
                EXPECT_NEAR(shown.samples[i], files::rampValue(channel, i, frames), c.tolerance) << c.name << " " << i;
        }
        // A new sample shows whole.
        EXPECT_EQ(view().window->getBounds(), view().getLocalBounds());
    }
}

// A file that cannot be loaded says why and leaves the display as it was.
TEST_F(SampleFileLoadThreadTest, ABrokenFileSaysWhyAndChangesNothing)
{
    const auto good = files::writeWav(folder.get().getChildFile("good.wav"), files::ramps(2, 4800));
    drop(good);
    ASSERT_TRUE(pumpUntil([this, &good] { return container->loader->getFile() == good; }));
    container->update();
    const auto* shownSamples = waveform(0).samples;

    const auto stereo = files::ramps(2, 4800);
    const auto in = [this](const char* name) { return folder.get().getChildFile(name); };
    struct Case
    {
        juce::File file;
        const char* reason;
    };
    const Case cases[] = {
        {files::cutShort(files::writeWav(in("cut.wav"), stereo), 6000), "cut short"},
        // Less than a header's worth lost: found while reading.
        {files::cutShort(files::writeWav(in("slightly-cut.wav"), stereo), 3), "cut short"},
        {files::cutShort(files::writeAiff(in("cut.aiff"), stereo), 6000), "cut short"},
        {files::cutShort(files::writeAiff(in("slightly-cut.aiff"), stereo), 3), "cut short"},
        {files::writeWav(in("silent.wav"), juce::AudioBuffer<float>(2, 0)), "holds no audio"},
        {files::writeZeroChannelWav(in("no-channels.wav")), "not an audio file"},
        {files::writeGarbage(in("garbage.wav")), "not an audio file"},
        {files::writeBytes(in("empty.wav"), {}), "not an audio file"},
        {in("missing.wav"), "not an audio file"},
        {folder.get(), "not an audio file"},
    };
    for (const auto& c : cases)
    {
        dropAndWaitForTheNotice(c.file);
        container->update();
        EXPECT_TRUE(view().notice.startsWith("Cannot load " + c.file.getFileName())) << view().notice;
        EXPECT_TRUE(view().notice.contains(c.reason)) << view().notice;
        EXPECT_EQ(container->loader->getFile(), good) << c.file.getFileName();
        EXPECT_EQ(waveform(0).samples, shownSamples) << c.file.getFileName();
        EXPECT_EQ(waveform(0).sampleCount, 4800) << c.file.getFileName();
    }
    // A path that names no file.
    view().setNotice("dropped");
    drop(juce::String("relative/name.wav"));
    ASSERT_TRUE(pumpUntil([this] { return view().notice != "dropped"; }));
    EXPECT_EQ(view().notice, "Cannot load \"relative/name.wav\": it is not a file");
    EXPECT_EQ(waveform(0).samples, shownSamples);

    // For a person to read: the notice over the sample it left in place.
    dropAndWaitForTheNotice(in("cut.wav"));
    EXPECT_TRUE(writeScreenshot(window.createComponentSnapshot(container->getBounds()), "sample-notice").existsAsFile());
}

// A compressed file is opened and checked off the message thread, which goes on delivering
// messages meanwhile: making the reader of a FLAC file whose header gives no length decodes
// all of it. A file whose header announces more audio than it holds is refused: before any
// audio is read when a file of its size cannot hold what it announces, and when its decoder
// runs dry otherwise, long before memory for all that was announced is taken.
TEST_F(SampleFileLoadThreadTest, CompressedFilesAreOpenedAndCheckedOffTheMessageThread)
{
    gateCompressedFormats();
    const auto in = [this](const char* name) { return folder.get().getChildFile(name); };
    juce::FlacAudioFormat flac;
    juce::OggVorbisAudioFormat ogg;
    const auto claimedFrames = juce::int64{1} << 24;
    // The least audio a refused file announces, in the display's samples: its stereo files.
    const auto leastAnnouncedBytes = static_cast<std::size_t>(claimedFrames) * 2 * sizeof(float);
    struct Case
    {
        juce::File file;
        // Null: the file loads, with the frames given.
        const char* refusal;
        bool audioRead;
        int frames;
    };
    const Case cases[] = {
        {files::announceFlacFrames(files::write(flac, in("claims-more.flac"), files::noise(2, 48000)),
                                   claimedFrames),
         "cut short", true, 0},
        {files::announceOggFrames(files::write(ogg, in("claims-more.ogg"), files::noise(2, 48000)), claimedFrames),
         "cut short", true, 0},
        // Small files whose size cannot hold what they announce (even 64K-frame blocks of silence
        // take some bytes each).
        {files::announceFlacFrames(files::write(flac, in("tiny.flac"), files::ramps(1, 4801)),
                                   SampleFileLoader::maximumFrames),
         "cut short", false, 0},
        // (The Ogg file's length comes from its last page less its first: noise fills pages.)
        {files::announceOggFrames(files::write(ogg, in("tiny.ogg"), files::noise(1, 24000)),
                                  SampleFileLoader::maximumFrames),
         "cut short", false, 0},
        {files::announceFlacFrames(files::write(flac, in("no-length.flac"), files::ramps(2, 4801)), 0), nullptr,
         true, 4801},
        // Honest files over several blocks of reading.
        {files::write(flac, in("long.flac"), files::ramps(2, 150001)), nullptr, true, 150001},
        {files::write(ogg, in("long.ogg"), files::ramps(2, 150001)), nullptr, true, 150001},
    };
    gates.readingAudio.signal();
    for (const auto& c : cases)
    {
        const auto name = c.file.getFileName();
        gates.makingReaders.reset();
        gates.heldMakingAReader = false;
        gates.audioRead = false;
        gates.largestHeapBytes = 0;
        const std::size_t heapBefore = heapBytesInUse();
        view().setNotice("dropped");
        drop(c.file);

        // While the reader waits to be made, a message posted now is delivered.
        const auto delivered = std::make_shared<std::atomic<bool>>(false);
        juce::MessageManager::callAsync([delivered] { *delivered = true; });
        ASSERT_TRUE(pumpUntil([this, &delivered] {
            return *delivered && (gates.heldMakingAReader || gates.touchedOnTheMessageThread);
        })) << name;
        ASSERT_FALSE(gates.touchedOnTheMessageThread) << name << ": the message thread made the reader";
        EXPECT_EQ(view().notice, "Loading " + name + "...");

        gates.makingReaders.signal();
        ASSERT_TRUE(settled()) << name;
        container->update();
        EXPECT_FALSE(gates.touchedOnTheMessageThread) << name;
        EXPECT_EQ(gates.audioRead.load(), c.audioRead) << name;
        if (c.refusal != nullptr)
        {
            EXPECT_TRUE(view().notice.startsWith("Cannot load " + name)) << view().notice;
            EXPECT_TRUE(view().notice.contains(c.refusal)) << view().notice;
            EXPECT_NE(container->loader->getFile(), c.file) << name;
            // Memory followed the audio that came, a few reads' worth at most.
            const std::size_t largest = gates.largestHeapBytes;
            EXPECT_LT(largest > heapBefore ? largest - heapBefore : 0, leastAnnouncedBytes / 16) << name;
            continue;
        }
        EXPECT_TRUE(view().notice.isEmpty()) << name << ": " << view().notice;
        EXPECT_EQ(container->loader->getFile(), c.file);
        ASSERT_EQ(waveform(0).sampleCount, c.frames) << name;
        for (const int i : {0, c.frames / 2, c.frames - 1})
            EXPECT_NEAR(waveform(1).samples[i], files::rampValue(1, i, c.frames), 0.05f) << name << " " << i;
    }
}

// Opening a named pipe waits for a writer, and a device may never end: only regular files
// are opened.
TEST_F(SampleFileLoadThreadTest, ANamedPipeIsRefusedWithoutBeingOpened)
{
    const auto pipe = folder.get().getChildFile("pipe.wav");
    ASSERT_EQ(mkfifo(pipe.getFullPathName().toRawUTF8(), 0600), 0);
    // Hang guard: should anything wait to open the pipe, a writer comes and frees it.
    juce::WaitableEvent done(true);
    std::atomic<bool> openerFreed{false};
    std::thread guard([&] {
        if (done.wait(60000))
            return;
        if (const int writer = ::open(pipe.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK); writer >= 0)
        {
            openerFreed = true;
            ::close(writer);
        }
    });
    dropAndWaitForTheNotice(pipe);
    done.signal();
    guard.join();
    EXPECT_FALSE(openerFreed);
    EXPECT_EQ(view().notice, "Cannot load pipe.wav: it is not an audio file that can be read");
}

// The message thread goes on while a file is read: the display says it is loading and keeps
// what it showed until all of the new audio is there.
TEST_F(SampleFileLoadThreadTest, LoadingNeverBlocksTheMessageThread)
{
    ASSERT_TRUE(startGatedLoad("long.wav"));
    EXPECT_TRUE(container->loader->isLoading());
    EXPECT_EQ(view().notice, "Loading long.wav...");
    container->update();
    EXPECT_EQ(waveform(0).samples, nullptr);

    gates.readingAudio.signal();
    ASSERT_TRUE(pumpUntil([this] { return !container->loader->isLoading(); }));
    EXPECT_TRUE(gates.readerGone);
    ASSERT_EQ(waveform(0).sampleCount, gatedLoadFrames);
    EXPECT_NEAR(waveform(1).samples[999], files::rampValue(1, 999, gatedLoadFrames), 1e-6f);
    EXPECT_TRUE(view().notice.isEmpty());
    EXPECT_FALSE(gates.touchedOnTheMessageThread);
}

// Of two drops, the later one shows, even when the earlier one finishes reading last.
TEST_F(SampleFileLoadThreadTest, ANewerDropSupersedesAnUnfinishedOne)
{
    ASSERT_TRUE(startGatedLoad("first.wav"));

    const auto second = files::writeWav(folder.get().getChildFile("second.wav"), files::ramps(1, 300));
    drop(second);
    ASSERT_TRUE(pumpUntil([this, &second] { return container->loader->getFile() == second; }));
    EXPECT_TRUE(gates.readerGone);
    EXPECT_EQ(waveform(0).sampleCount, 300);
    gates.readingAudio.signal();
}

// The display going away stops the read in progress and lets go of its file before it is gone.
TEST_F(SampleFileLoadThreadTest, DestroyingTheDisplayStopsALoadInProgress)
{
    ASSERT_TRUE(startGatedLoad("long.wav"));
    container.reset();
    EXPECT_TRUE(gates.readerGone);
}
} // namespace
