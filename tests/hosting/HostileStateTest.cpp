#include "HostingFixture.h"
#include "support/HostStateChunk.h"

#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <thread>

// States anyone can make, or a damaged project leaves behind, restored as a host restores a
// project. Each must end quickly with the plug-in in a defined state, never crash or hang the host.
namespace
{
using test_support::unwrapStateXml;
using test_support::wrapStateText;
using test_support::wrapStateXml;

const juce::String trailerName = "JUCEPrivateData";

// A state a host saved, with settings other than the earlier ones.
juce::MemoryBlock savedState()
{
    auto source = loadBuiltPlugin();
    source->setParameterFromText("DelayTime", "21");
    source->setParameterFromText("DelayLineCount", "2");
    return source->saveComponentState();
}

juce::MemoryBlock deeplyNested(const juce::MemoryBlock&)
{
    constexpr int depth = 100000;
    juce::MemoryOutputStream xml;
    xml << "<Parameters PresetName=\"BRIGHT\"><PARAM id=\"DelayTime\" value=\"3\"/>";
    for (int i = 0; i < depth; ++i)
        xml << "<a>";
    for (int i = 0; i < depth; ++i)
        xml << "</a>";
    xml << "</Parameters>";
    return wrapStateText(xml.toString());
}

juce::MemoryBlock hugePresetName(const juce::MemoryBlock& saved)
{
    auto xml = unwrapStateXml(saved);
    xml->setAttribute("PresetName", juce::String::repeatedString("A", 3000000));
    return wrapStateXml(*xml);
}

// The framework's trailer after the plug-in's chunk: a zero, the private data, its size, its name.
// The private data keeps its type and claims two billion properties.
juce::MemoryBlock garbageTrailer(const juce::MemoryBlock& saved)
{
    const auto nameBytes = static_cast<size_t>(trailerName.length());
    uint64_t dataBytes = 0;
    std::memcpy(&dataBytes, static_cast<const char*>(saved.getData()) + saved.getSize() - nameBytes - 8, 8);
    const size_t chunkBytes = saved.getSize() - nameBytes - 8 - static_cast<size_t>(dataBytes) - 8;

    juce::MemoryOutputStream garbage;
    garbage.write(trailerName.toRawUTF8(), nameBytes + 1);
    garbage.writeCompressedInt(0x7fffffff);
    for (int i = 0; i < 100; ++i)
        garbage.writeByte(static_cast<char>(0x5a ^ i));

    juce::MemoryOutputStream state;
    state.write(saved.getData(), chunkBytes);
    state.writeInt64(0);
    state.write(garbage.getData(), garbage.getDataSize());
    state.writeInt64(static_cast<juce::int64>(garbage.getDataSize()));
    state << trailerName;
    return state.getMemoryBlock();
}

// Restores on a thread of its own that takes the message thread's part for the time, so the
// framework's message lock around the restore does not wait for this thread; waits at most the
// bound. False when the restore has not ended: the plug-in is still that thread's, and is left to it.
bool restoreOnLoadingThread(std::unique_ptr<HostedPlugin>& plugin, const juce::MemoryBlock& state,
                            std::chrono::milliseconds bound)
{
    auto finished = std::make_shared<juce::WaitableEvent>();
    HostedPlugin* target = plugin.get();
    std::thread([target, state, finished] {
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        target->restoreComponentState(state);
        finished->signal();
    }).detach();
    const bool ended = finished->wait(static_cast<double>(bound.count()));
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    if (!ended)
        (void) plugin.release();
    return ended;
}
} // namespace

struct HostileState
{
    const char* name;
    std::function<juce::MemoryBlock(const juce::MemoryBlock& saved)> make;
    // Otherwise the state is refused and the earlier parameters stay.
    bool loadsTheSavedParameters;
};

void PrintTo(const HostileState& state, std::ostream* out) { *out << state.name; }

class HostedChorusHostileStateThread : public testing::TestWithParam<HostileState>
{
};

TEST_P(HostedChorusHostileStateThread, EndsQuicklyInADefinedState)
{
    const HostileState& hostile = GetParam();
    const juce::MemoryBlock saved = savedState();
    const auto savedPositions = [&] {
        auto reference = loadBuiltPlugin();
        reference->restoreComponentState(saved);
        return parameterPositions(*reference);
    }();

    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->setParameterFromText("DelayTime", "12"));
    const auto earlierPositions = parameterPositions(*plugin);
    ASSERT_NE(earlierPositions, savedPositions);

    // Only a hang guard: every case ends well under a second.
    ASSERT_TRUE(restoreOnLoadingThread(plugin, hostile.make(saved), std::chrono::seconds(30)))
        << hostile.name << ": restoring did not end within 30 s";

    EXPECT_EQ(parameterPositions(*plugin), hostile.loadsTheSavedParameters ? savedPositions : earlierPositions);
    EXPECT_EQ(plugin->processor().getBypassParameter()->getValue(), 0.0f);
    juce::AudioBuffer<float> audio = testTone(4800);
    plugin->render(audio, 512);
    EXPECT_TRUE(allFinite(audio));
    // Saving again gives a state that restores.
    EXPECT_NE(unwrapStateXml(plugin->saveComponentState()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, HostedChorusHostileStateThread,
                         testing::Values(HostileState{"NestedHundredThousandDeep", deeplyNested, false},
                                         HostileState{"ThreeMillionCharacterPresetName", hugePresetName, false},
                                         HostileState{"GarbagePrivateDataTrailer", garbageTrailer, true}),
                         [](const testing::TestParamInfo<HostileState>& row) { return std::string(row.param.name); });
