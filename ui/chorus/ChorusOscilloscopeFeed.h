#pragma once

#include "ui/framework/containers/MultiOscilloscopeContainer.h"
#include "ui/framework/containers/ParameterWatch.h"

#include <memory>

class PluginProcessor;

// Keeps the oscilloscope's model in step with the chorus parameters it pictures: filled from
// the current values at construction, then from every change. The listener may run on the
// audio thread; it only stores into the model's atomics and the repaint flag.
class ChorusOscilloscopeFeed
{
public:
    ChorusOscilloscopeFeed(MultiOscilloscopeContainer& shownOscilloscope, PluginProcessor& chorusProcessor);
    ~ChorusOscilloscopeFeed();

    ChorusOscilloscopeFeed(const ChorusOscilloscopeFeed&) = delete;
    ChorusOscilloscopeFeed& operator=(const ChorusOscilloscopeFeed&) = delete;

private:
    void show(int index, float value);

    MultiOscilloscopeContainer& oscilloscope;
    PluginProcessor& processor;
    // Started once the model is filled, stopped first.
    std::unique_ptr<ParameterWatch> watch;
};
