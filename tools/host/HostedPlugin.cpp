/*
 * Wraps one VST3 instance in host-style calls: describe picks the bundle's first plug-in type,
 * create makes an instance and prepares it for stereo in and out, and the other methods set
 * parameters by name, pump messages, render in blocks and move state. The component state is the
 * base64 text of the IComponent child inside the framework's binary-wrapped XML state record,
 * pulled out of it or wrapped back into one.
 */
#include "HostedPlugin.h"

std::unique_ptr<HostedPlugin> HostedPlugin::load(const juce::File& bundle, double sampleRate, int blockSize,
                                                 juce::String& error)
{
    const auto description = describe(bundle, error);
    return description != nullptr ? create(*description, sampleRate, blockSize, error) : nullptr;
}

std::unique_ptr<juce::PluginDescription> HostedPlugin::describe(const juce::File& bundle, juce::String& error)
{
    juce::OwnedArray<juce::PluginDescription> found;
    juce::VST3PluginFormat vst3;
    vst3.findAllTypesForFile(found, bundle.getFullPathName());
    if (found.isEmpty())
    {
        error = "No VST3 plug-in found in " + bundle.getFullPathName();
        return nullptr;
    }
    // Takes the first type out of the array, so the unique pointer, not the array, deletes it; any
    // further types in the bundle are dropped.
    return std::unique_ptr<juce::PluginDescription>(found.removeAndReturn(0));
}

std::unique_ptr<HostedPlugin> HostedPlugin::create(const juce::PluginDescription& description, double sampleRate,
                                                   int blockSize, juce::String& error)
{
    juce::AudioPluginFormatManager formats;
    // The manager takes the new format and deletes it itself.
    formats.addFormat(new juce::VST3PluginFormat());
    std::unique_ptr<juce::AudioPluginInstance> plugin = formats.createPluginInstance(description, sampleRate, blockSize, error);
    if (plugin == nullptr)
        return nullptr;

    std::unique_ptr<HostedPlugin> hosted(new HostedPlugin(std::move(plugin), description));
    // A plug-in that loads but refuses stereo in and out is dropped here, so each instance create
    // returns is prepared for stereo.
    if (! hosted->prepare(sampleRate, blockSize, stereoLayout()))
    {
        error = "The plug-in refuses stereo in and out";
        return nullptr;
    }
    return hosted;
}

HostedPlugin::HostedPlugin(std::unique_ptr<juce::AudioPluginInstance> plugin, juce::PluginDescription description)
    : instance(std::move(plugin)), pluginDescription(std::move(description))
{
}

bool HostedPlugin::prepare(double sampleRate, int blockSize, const juce::AudioProcessor::BusesLayout& layout)
{
    // Resources are released first so the layout change and the new preparation start from an
    // unprepared instance; a refused layout returns false and leaves it released.
    instance->releaseResources();
    if (! instance->setBusesLayout(layout))
        return false;
    instance->setRateAndBufferSizeDetails(sampleRate, blockSize);
    instance->prepareToPlay(sampleRate, blockSize);
    preparedBlockSize = blockSize;
    return true;
}

juce::String HostedPlugin::identifierOf(juce::AudioProcessorParameter& parameter)
{
    // VST3 hosts identify parameters by number; the product's identifier is the name.
    return parameter.getName(1024);
}

// Linear search by name: the first parameter whose name matches wins, and no match gives null.
juce::AudioProcessorParameter* HostedPlugin::findParameter(const juce::String& id) const
{
    for (juce::AudioProcessorParameter* parameter : instance->getParameters())
        if (identifierOf(*parameter) == id)
            return parameter;
    return nullptr;
}

bool HostedPlugin::setParameterFromText(const juce::String& id, const juce::String& text)
{
    juce::AudioProcessorParameter* parameter = findParameter(id);
    if (parameter == nullptr)
        return false;
    parameter->beginChangeGesture();
    // getValueForText turns the text into the normalised 0..1 value, and the gesture around it
    // marks the change as one edit.
    parameter->setValueNotifyingHost(parameter->getValueForText(text));
    parameter->endChangeGesture();
    return true;
}

namespace juce
{
// The platform's message dispatch, as the framework's own modal loop uses it.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

void HostedPlugin::settle()
{
    juce::MemoryBlock flushed;
    // Asking for the state makes the framework's host hand the values set since to the plug-in,
    // which then posts its answer to the message queue.
    instance->getStateInformation(flushed);
    // The plug-in answers from a message thread of its own, so there is no last message to wait
    // for: the loop runs for a moment, far longer than an answer takes.
    const auto end = juce::Time::getMillisecondCounter() + settleMilliseconds;
    // Runs the full 250 ms even when the queue empties early; with nothing pending it sleeps a
    // millisecond instead of spinning.
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue(true))
            juce::Thread::sleep(1);
}

void HostedPlugin::render(juce::AudioBuffer<float>& audio, int blockSize)
{
    juce::MidiBuffer midi;
    const int channels = audio.getNumChannels();
    // Each block is a view onto audio's own channels from start on, so processing writes straight
    // into audio; 1000 samples at blockSize 512 run as 512 then 488.
    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        const int length = std::min(blockSize, audio.getNumSamples() - start);
        juce::AudioBuffer<float> block(audio.getArrayOfWritePointers(), channels, start, length);
        // The MIDI buffer is emptied before every block, so events the plug-in wrote in one block
        // never reach the next.
        midi.clear();
        instance->processBlock(block, midi);
    }
}

juce::MemoryBlock HostedPlugin::saveState()
{
    juce::MemoryBlock state;
    instance->getStateInformation(state);
    return state;
}

void HostedPlugin::restoreState(const juce::MemoryBlock& state)
{
    instance->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
}

namespace
{
const char* const hostStateTag = "VST3PluginState";
const char* const componentStateTag = "IComponent";
} // namespace

juce::MemoryBlock HostedPlugin::saveComponentState()
{
    juce::MemoryBlock componentState;
    const juce::MemoryBlock state = saveState();
    // A record that does not parse, or one without the IComponent child, gives an empty block.
    if (auto xml = juce::AudioProcessor::getXmlFromBinary(state.getData(), static_cast<int>(state.getSize())))
        if (auto* component = xml->getChildByName(componentStateTag))
            componentState.fromBase64Encoding(component->getAllSubText());
    return componentState;
}

void HostedPlugin::restoreComponentState(const juce::MemoryBlock& componentState)
{
    // The rebuilt record holds only the component child, with no controller state, and goes
    // through the same restore as a whole saved record.
    juce::XmlElement xml(hostStateTag);
    xml.createNewChildElement(componentStateTag)->addTextElement(componentState.toBase64Encoding());
    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary(xml, state);
    restoreState(state);
}

juce::AudioProcessor::BusesLayout layoutOf(const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(input);
    layout.outputBuses.add(output);
    return layout;
}

juce::AudioProcessor::BusesLayout stereoLayout()
{
    return layoutOf(juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo());
}
