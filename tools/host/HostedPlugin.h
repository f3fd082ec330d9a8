#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// A VST3 plug-in loaded the way a host loads it: through the framework's format manager and
// VST3 hosting, driven by host-style calls only.
class HostedPlugin
{
public:
    // Null with a reason in error when the bundle holds no loadable plug-in.
    static std::unique_ptr<HostedPlugin> load(const juce::File& bundle, double sampleRate, int blockSize,
                                              juce::String& error);
    // The two steps of load, for a host that describes the bundle once and then makes many
    // instances (as when it opens a project).
    static std::unique_ptr<juce::PluginDescription> describe(const juce::File& bundle, juce::String& error);
    static std::unique_ptr<HostedPlugin> create(const juce::PluginDescription& description, double sampleRate,
                                                int blockSize, juce::String& error);

    juce::AudioPluginInstance& processor() { return *instance; }
    const juce::PluginDescription& description() const { return pluginDescription; }

    // Host parameters by their identifier; null when the plug-in has none of that name.
    juce::AudioProcessorParameter* findParameter(const juce::String& id) const;
    static juce::String identifierOf(juce::AudioProcessorParameter& parameter);
    // Sets a parameter from a value in its own units, as a host's text entry does.
    bool setParameterFromText(const juce::String& id, const juce::String& text);

    // Runs the host's message loop for a moment, as a host's would run: the parameter values set
    // since are handed to the plug-in (the framework's host does so on a timer, and before every
    // state call), and what the plug-in posts in answer (a request to read back the values it
    // kept) is handled.
    void settle();
    static constexpr juce::uint32 settleMilliseconds = 250;

    // Renders in place, in host blocks of at most blockSize samples, with an empty MIDI buffer.
    void render(juce::AudioBuffer<float>& audio, int blockSize);

    // The host's whole state record (the framework's own wrapping of the component and
    // controller states).
    juce::MemoryBlock saveState();
    void restoreState(const juce::MemoryBlock& state);

    // The plug-in component's own state bytes, as a VST3 host stores them in a project.
    juce::MemoryBlock saveComponentState();
    // Hands bytes to the component (and its controller) as a host restoring a project does.
    void restoreComponentState(const juce::MemoryBlock& componentState);

    // Re-prepares for another layout or rate; false when the plug-in refuses the layout.
    bool prepare(double sampleRate, int blockSize, const juce::AudioProcessor::BusesLayout& layout);

private:
    HostedPlugin(std::unique_ptr<juce::AudioPluginInstance> plugin, juce::PluginDescription description);

    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::PluginDescription pluginDescription;
    int preparedBlockSize = 0;
};

juce::AudioProcessor::BusesLayout stereoLayout();
juce::AudioProcessor::BusesLayout layoutOf(const juce::AudioChannelSet& input, const juce::AudioChannelSet& output);
