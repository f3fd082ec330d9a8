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

// Restores a state with other values into the plug-in, as a host loads one of its presets, with no
// message loop running: the plug-in's request to re-read the parameters comes inside the host's call
// (so on the host's own thread: the framework's host handles a request at once only there, and posts
// one from any other thread to its message loop), and the host shows the restored values at once.
inline void expectRestartInsideTheRestore(HostedPlugin& plugin)
{
    auto source = loadBuiltPlugin();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->setParameterFromText("DelayTime", "21"));
    ASSERT_TRUE(source->setParameterFromText("DryWet", "80"));
    const juce::MemoryBlock saved = source->saveState();

    RestartRecorder recorder(plugin);
    recorder.insideTheHostsCall = true;
    plugin.restoreState(saved);
    recorder.insideTheHostsCall = false;

    EXPECT_GE(recorder.restartsInsideTheHostsCall, 1)
        << "the request to re-read the parameters did not come inside the host's call";
    EXPECT_EQ(recorder.positionsAtLastRestart, parameterPositions(*source));
    EXPECT_EQ(plugin.findParameter("DelayTime")->getCurrentValueAsText(), "21ms");
    EXPECT_EQ(plugin.findParameter("DryWet")->getCurrentValueAsText(), "80%");
}
