#include "ProcessorTestSupport.h"

#include "engine/parameters/ChorusParameterList.h"
#include "presets/PresetFolders.h"
#include "processor/PendingParameterChanges.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

// Tests whose code runs on an audio thread and the message thread at once; they are meant for
// the ThreadSanitizer run as much as for the plain one.
namespace
{
using namespace processor_test;

TEST(ProcessorThreadsTest, PendingRequestsFromTheAudioThreadAreNeverLost)
{
    PendingParameterChanges pending(15);
    constexpr int requests = 20000;
    std::atomic<bool> done{false};
    std::thread audioThread([&] {
        for (int i = 1; i <= requests; ++i)
            pending.request(13, static_cast<float>(i));
        done = true;
    });

    float lastSeen = 0.0f;
    bool increasing = true;
    auto take = [&](int index, float value) {
        EXPECT_EQ(index, 13);
        increasing = increasing && value >= lastSeen;
        lastSeen = value;
    };
    while (!done)
        pending.drain(take);
    audioThread.join();
    pending.drain(take);

    EXPECT_TRUE(increasing);
    EXPECT_EQ(lastSeen, static_cast<float>(requests));
}

// A host's audio thread processes and automates under the callback lock, the editor reacts to
// the automation from that thread, while the message thread runs the timer and saves and
// restores the state. Each side runs a fixed number of rounds, so nothing depends on which one
// starts first or finishes sooner; both wait at the start line to make the overlap likely.
TEST(ProcessorThreadsTest, AudioThreadAndMessageThreadTogether)
{
    auto processor = makePreparedProcessor();
    const auto restorable = savedState(*processor);
    std::latch startLine(2);

    std::thread audioThread([&] {
        auto audio = testSignal(2, 256);
        juce::MidiBuffer midi;
        auto& depth = hostParameter(*processor, "ModulationDepthLeft");
        startLine.arrive_and_wait();
        for (int block = 0; block < 400; ++block)
        {
            const juce::ScopedLock lock(processor->getCallbackLock());
            const float position = static_cast<float>(block % 100) / 100.0f;
            depth.setValueNotifyingHost(position);
            processor->requestParameterChange(ChorusParameter::modulationDepthRight, position * 100.0f);
            processor->processBlock(audio, midi);
        }
    });

    startLine.arrive_and_wait();
    for (int round = 1; round <= 200; ++round)
    {
        processor->timerCallback();
        if (round % 8 == 0)
        {
            savedState(*processor);
            restore(*processor, restorable);
        }
    }
    audioThread.join();
    processor->timerCallback();

    auto audio = testSignal(2, 4096);
    render(*processor, audio, 512);
    EXPECT_TRUE(allFinite(audio));
}

// Hosts may build an instance on a thread of their own while the framework's message thread runs
// timers. The timer must not reach the preset list while the constructor is still filling it.
TEST(ProcessorThreadsTest, ConstructionOffTheMessageThreadKeepsThePresetListWhole)
{
    std::vector<std::unique_ptr<ChorusProcessor>> built;
    std::atomic<bool> done{false};
    std::thread hostThread([&] {
        for (int i = 0; i < 6; ++i)
        {
            built.push_back(std::make_unique<ChorusProcessor>());
            // Hands over to the message thread before the next instance: it handles this message
            // only after every message queued before it, such as the newest timer's.
            auto messageThreadRan = std::make_shared<juce::WaitableEvent>();
            juce::MessageManager::callAsync([messageThreadRan] { messageThreadRan->signal(); });
            if (!messageThreadRan->wait(test_support::eventWaitLimitMs))
                break;
        }
        done = true;
    });
    test_support::pumpUntilDone([&] { return done.load(); });
    hostThread.join();

    ASSERT_EQ(built.size(), 6u);
    for (const auto& processor : built)
    {
        const auto presets = processor->presetManager->getPresets();
        ASSERT_EQ(presets.size(), 49u);
        EXPECT_EQ(presets.front()->name, "DEFAULT");
    }
}
// A host restores states (and saves them) on a thread of its own while the message thread saves
// user presets, which re-reads and replaces the preset list, and re-sorts it. The list has one
// owner, the message thread: a restored preset name reaches it there.
TEST(ProcessorThreadsTest, HostThreadRestoresWhileTheMessageThreadRescansAndSorts)
{
    const auto userFolder = PresetFolders().userPresetFolder();
    ChorusProcessor processor;
    auto& presets = *processor.presetManager;
    std::vector<juce::MemoryBlock> states;
    for (const auto* name : {"Bright", "Breath", "Rainbow"})
    {
        ASSERT_TRUE(presets.selectPresetByName(name, true)) << name;
        states.push_back(savedState(processor));
    }
    ASSERT_TRUE(presets.savePreset("Thread Lead", {"warm"}));
    ASSERT_TRUE(presets.selectPresetByName("Thread Lead", true));
    states.push_back(savedState(processor));
    const auto bright = states.front();

    std::latch startLine(2);
    std::thread hostThread([&] {
        startLine.arrive_and_wait();
        for (int round = 0; round < 120; ++round)
        {
            restore(processor, states[static_cast<std::size_t>(round) % states.size()]);
            savedState(processor);
        }
        restore(processor, bright);
    });

    startLine.arrive_and_wait();
    for (int round = 0; round < 60; ++round)
    {
        // Never leaves early: the host thread must be joined.
        EXPECT_TRUE(presets.savePreset("Thread Save " + juce::String(round % 3), {"wide"}));
        presets.presetListNeedsSort = true;
        processor.timerCallback();
        static_cast<void>(presets.getFilteredPresets());
        juce::dispatchNextMessageOnSystemQueue(true);
    }
    hostThread.join();

    // The last restore names BRIGHT: the preset list shows it as current once the message thread
    // has taken it over.
    const auto currentName = [&] {
        const auto* current = presets.getCurrentPreset();
        return current != nullptr ? current->name : juce::String();
    };
    ASSERT_TRUE(test_support::pumpUntil([&] { return currentName() == "BRIGHT"; })) << currentName();
    EXPECT_EQ(presets.getSelectedPreset(), presets.getCurrentPreset());
    EXPECT_EQ(unwrapStateXml(savedState(processor))->getStringAttribute("PresetName"), "BRIGHT");
    EXPECT_TRUE(userFolder.getChildFile("Thread Lead.chprs").deleteFile());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(userFolder.getChildFile("Thread Save " + juce::String(i) + ".chprs").deleteFile());
}
} // namespace
