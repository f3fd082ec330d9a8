/*
 * Registers one host-parameter listener per watched engine index that names an existing parameter,
 * and keeps the registered ids so the destructor removes exactly those. Each incoming change is
 * mapped back to its engine index before the callback is called.
 */
#include "ui/framework/containers/ParameterWatch.h"

#include "processor/PluginProcessor.h"

ParameterWatch::ParameterWatch(PluginProcessor& watchedProcessor, std::vector<int> indices, Callback onChange)
    : processor(watchedProcessor), watchedIndices(std::move(indices)), changed(std::move(onChange))
{
    const auto* list = processor.kernel->getParameterList();
    for (const int index : watchedIndices)
        if (const auto* parameter = list->parameterAt(index))
        {
            // Indices with no parameter are skipped, so listenedIds can be shorter than
            // watchedIndices.
            listenedIds.push_back(juce::String::fromUTF8(parameter->id.c_str()));
            processor.parameters.addParameterListener(listenedIds.back(), this);
        }
}

ParameterWatch::~ParameterWatch()
{
    // Once the tree has removed a listener, no call to it is running or can start.
    for (const auto& id : listenedIds)
        processor.parameters.removeParameterListener(id, this);
}

void ParameterWatch::parameterChanged(const juce::String& parameterID, float newValue)
{
    for (const int index : watchedIndices)
        if (processor.isParameter(parameterID, index))
        {
            changed(index, newValue);
            return;
        }
}
