#pragma once

#include "HostingFixture.h"
#include "support/MessageLoop.h"

#include <map>

// Watches the framework's host for the plug-in's requests to restart the component: the host
// handles each one by re-reading every parameter from the controller and then telling its
// listeners that the program and the parameter info may have changed.
class RestartRecorder : public juce::AudioProcessorListener
{
public:
    explicit RestartRecorder(HostedPlugin& hostedPlugin) : plugin(hostedPlugin)
    {
        plugin.processor().addListener(this);
    }
    ~RestartRecorder() override { plugin.processor().removeListener(this); }

    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (!details.programChanged || !details.parameterInfoChanged)
            return;
        ++restarts;
        restartsInsideTheHostsCall += insideTheHostsCall ? 1 : 0;
        positionsAtLastRestart = parameterPositions(plugin);
    }
    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override {}

    HostedPlugin& plugin;
    bool insideTheHostsCall = false;
    int restarts = 0;
    int restartsInsideTheHostsCall = 0;
    std::map<juce::String, float> positionsAtLastRestart;
};

// Restores a state with other values into the plug-in, as a host loads one of its presets: the
// plug-in's request to re-read the parameters comes only once the host's call has returned, it
// comes, and the host then reads the restored values.
inline void expectRestartOnlyAfterTheRestore(HostedPlugin& plugin)
{
    auto source = loadBuiltPlugin();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->setParameterFromText("DelayTime", "21"));
    ASSERT_TRUE(source->setParameterFromText("DryWet", "80"));
    const juce::MemoryBlock saved = source->saveState();

    RestartRecorder recorder(plugin);
    ASSERT_TRUE(test_support::flushPostedMessages());
    const int restartsBefore = recorder.restarts;

    recorder.insideTheHostsCall = true;
    plugin.restoreState(saved);
    recorder.insideTheHostsCall = false;
    EXPECT_EQ(recorder.restartsInsideTheHostsCall, 0);

    ASSERT_TRUE(test_support::pumpUntil([&] { return recorder.restarts > restartsBefore; }))
        << "the request to re-read the parameters never reached the host";
    EXPECT_EQ(recorder.positionsAtLastRestart, parameterPositions(*source));
    EXPECT_EQ(plugin.findParameter("DelayTime")->getCurrentValueAsText(), "21ms");
}
