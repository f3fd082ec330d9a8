#include "SampleDisplayTestSupport.h"
#include "Screenshots.h"
#include "SampleFiles.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
using namespace ui_test;
namespace files = sample_files;

// Audio that is read only once the test opens the gate; a read in progress gives up when its
// job is asked to stop, as a reader of a slow disk would between blocks.
class GatedReader : public juce::AudioFormatReader
{
public:
    GatedReader(juce::WaitableEvent& readStarted, juce::WaitableEvent& open, std::atomic<bool>& deleted)
        : juce::AudioFormatReader(nullptr, "Gated"), started(readStarted), gate(open), gone(deleted)
    {
        sampleRate = 48000.0;
        bitsPerSample = 32;
        usesFloatingPointData = true;
        numChannels = 2;
        lengthInSamples = 1000;
    }
    ~GatedReader() override { gone = true; }

    bool readSamples(int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer, juce::int64,
                     int numSamples) override
    {
        started.signal();
        while (!gate.wait(10))
            if (auto* job = juce::ThreadPoolJob::getCurrentThreadPoolJob(); job != nullptr && job->shouldExit())
                return false;
        for (int c = 0; c < numDestChannels; ++c)
            if (destChannels[c] != nullptr)
                juce::FloatVectorOperations::fill(reinterpret_cast<float*>(destChannels[c]) + startOffsetInDestBuffer,
                                                  0.25f, numSamples);
        return true;
    }

private:
    juce::WaitableEvent& started;
    juce::WaitableEvent& gate;
    std::atomic<bool>& gone;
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

    // A load whose reader waits at a gate; true once it has started reading.
    struct GatedLoad
    {
        juce::WaitableEvent readStarted;
        juce::WaitableEvent gate;
        std::atomic<bool> readerGone{false};
    };
    bool startGatedLoad(GatedLoad& load, const char* path)
    {
        container->loader->load(std::make_unique<GatedReader>(load.readStarted, load.gate, load.readerGone),
                                juce::File(path));
        return load.readStarted.wait(test_support::eventWaitLimitMs);
    }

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
    for (const auto& c : cases)
    {
        const int frames = 4801;
        const auto target = files::writeByExtension(folder.get().getChildFile(c.name), files::ramps(c.channels, frames));

        drop(target);
        ASSERT_TRUE(pumpUntil([this, &target] { return container->loader->getFile() == target; })) << c.name;
        container->update();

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

// The message thread goes on while a file is read: the display says it is loading and keeps
// what it showed until all of the new audio is there.
TEST_F(SampleFileLoadThreadTest, LoadingNeverBlocksTheMessageThread)
{
    GatedLoad load;
    ASSERT_TRUE(startGatedLoad(load, "/slow/disk/long.wav"));
    EXPECT_TRUE(container->loader->isLoading());
    EXPECT_EQ(view().notice, "Loading long.wav...");
    container->update();
    EXPECT_EQ(waveform(0).samples, nullptr);

    load.gate.signal();
    ASSERT_TRUE(pumpUntil([this] { return !container->loader->isLoading(); }));
    EXPECT_TRUE(load.readerGone);
    ASSERT_EQ(waveform(0).sampleCount, 1000);
    EXPECT_FLOAT_EQ(waveform(1).samples[999], 0.25f);
    EXPECT_TRUE(view().notice.isEmpty());
}

// Of two drops, the later one shows, even when the earlier one finishes reading last.
TEST_F(SampleFileLoadThreadTest, ANewerDropSupersedesAnUnfinishedOne)
{
    GatedLoad load;
    ASSERT_TRUE(startGatedLoad(load, "/slow/disk/first.wav"));

    const auto second = files::writeWav(folder.get().getChildFile("second.wav"), files::ramps(1, 300));
    drop(second);
    ASSERT_TRUE(pumpUntil([this, &second] { return container->loader->getFile() == second; }));
    EXPECT_TRUE(load.readerGone);
    EXPECT_EQ(waveform(0).sampleCount, 300);
    load.gate.signal();
}

// The display going away stops the read in progress and lets go of its file before it is gone.
TEST_F(SampleFileLoadThreadTest, DestroyingTheDisplayStopsALoadInProgress)
{
    GatedLoad load;
    ASSERT_TRUE(startGatedLoad(load, "/slow/disk/long.wav"));
    container.reset();
    EXPECT_TRUE(load.readerGone);
}
} // namespace
