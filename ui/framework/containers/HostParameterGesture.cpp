#include "ui/framework/containers/HostParameterGesture.h"

#include <algorithm>
#include <cmath>

HostParameterGesture::~HostParameterGesture()
{
    end();
}

void HostParameterGesture::begin(juce::AudioProcessorValueTreeState* state)
{
    end();
    gestureState = state;
    active = true;
    if (state != nullptr && state->undoManager != nullptr)
    {
        // The tree records values on its own timer: what an earlier change (a knob's drag through
        // its attachment, host automation) left unrecorded goes into the step before this one.
        state->copyState();
        state->undoManager->beginNewTransaction();
    }
}

void HostParameterGesture::write(juce::RangedAudioParameter* parameter, float value)
{
    if (parameter == nullptr)
        return;
    if (!active)
    {
        writeOnce(gestureState, parameter, value);
        return;
    }
    if (std::find(touched.begin(), touched.end(), parameter) == touched.end())
    {
        touched.push_back(parameter);
        parameter->beginChangeGesture();
    }
    setHostValue(gestureState, parameter, value);
}

void HostParameterGesture::end()
{
    for (auto* parameter : touched)
        parameter->endChangeGesture();
    touched.clear();
    active = false;
}

void HostParameterGesture::writeOnce(juce::AudioProcessorValueTreeState* state, juce::RangedAudioParameter* parameter,
                                     float value)
{
    if (parameter == nullptr)
        return;
    HostParameterGesture gesture;
    gesture.begin(state);
    gesture.write(parameter, value);
    gesture.end();
}

void HostParameterGesture::setHostValue(juce::AudioProcessorValueTreeState* state,
                                        juce::RangedAudioParameter* parameter, float value)
{
    if (parameter == nullptr || std::isnan(value))
        return;
    const float normalised = parameter->convertTo0to1(value);
    if (normalised == parameter->getValue())
        return;
    parameter->setValueNotifyingHost(normalised);
    // The tree records the undoable value on its own timer, up to half a second later: written
    // now, it lands in this gesture's undo step, not in the step of whatever the user does next.
    if (state != nullptr)
        state->copyState();
}
