#include "HostingFixture.h"
#include "RestartRecorder.h"
#include "support/TemporaryFolder.h"

#include <limits>

namespace
{
// The host's preset file of a plug-in (a .vstpreset, as the framework's host writes one).
juce::MemoryBlock presetFileOf(HostedPlugin& plugin)
{
    struct PresetReader : juce::ExtensionsVisitor
    {
        void visitVST3Client(const VST3Client& client) override { preset = client.getPreset(); }
        juce::MemoryBlock preset;
    } reader;
    plugin.processor().getExtensions(reader);
    return reader.preset;
}
} // namespace

// A host that runs no message loop (as a script host does) loads a preset file and reads the
// values at once: the plug-in's request to re-read them must come inside the host's call.
TEST(HostedChorusPresetFile, LoadedWithNoMessageLoopShowsItsValuesAtOnce)
{
    auto source = loadBuiltPlugin();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->setParameterFromText("DryWet", "70"));
    ASSERT_TRUE(source->setParameterFromText("DelayTime", "12"));
    source->settle();
    const juce::MemoryBlock preset = presetFileOf(*source);
    ASSERT_GT(preset.getSize(), 0u);

    const TemporaryFolder folder;
    const juce::File file = folder.get().getChildFile("Seventy.vstpreset");
    ASSERT_TRUE(file.replaceWithData(preset.getData(), preset.getSize()));
    juce::MemoryBlock fromFile;
    ASSERT_TRUE(file.loadFileAsData(fromFile));

    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
    RestartRecorder recorder(*plugin);
    recorder.insideTheHostsCall = true;
    // The framework's own call for it, as script hosts use it (its replacement takes the same way).
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")
    ASSERT_TRUE(juce::VST3PluginFormat::setStateFromVSTPresetFile(&plugin->processor(), fromFile));
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    recorder.insideTheHostsCall = false;

    EXPECT_GE(recorder.restartsInsideTheHostsCall, 1);
    EXPECT_EQ(plugin->findParameter("DryWet")->getCurrentValueAsText(), "70%");
    EXPECT_EQ(plugin->findParameter("DelayTime")->getCurrentValueAsText(), "12ms");
    EXPECT_EQ(parameterPositions(*plugin), parameterPositions(*source));
}

// A NaN from the host is refused, and the plug-in's request to read back the value it kept comes
// inside the host's call that handed the NaN over.
TEST(HostedChorusPresetFile, RefusedNonFiniteValueIsReadBackInsideTheHostsCall)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
    auto* dryWet = plugin->findParameter("DryWet");
    const float kept = dryWet->getValue();
    RestartRecorder recorder(*plugin);

    // On its message thread the framework's host hands the value to the plug-in at once.
    recorder.insideTheHostsCall = true;
    dryWet->setValueNotifyingHost(std::numeric_limits<float>::quiet_NaN());
    recorder.insideTheHostsCall = false;

    EXPECT_GE(recorder.restartsInsideTheHostsCall, 1);
    EXPECT_EQ(dryWet->getValue(), kept);
}
