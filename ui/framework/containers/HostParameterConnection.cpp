/*
 * Ties one listener to one host parameter. connect stores the state and parameter, registers the
 * listener and gives it the current value once. setValue writes through
 * HostParameterGesture::setHostValue without change gestures. The destructor unregisters only when
 * a parameter was found.
 */
#include "ui/framework/containers/HostParameterConnection.h"

#include "ui/framework/containers/HostParameterGesture.h"

HostParameterConnection::~HostParameterConnection()
{
    if (state != nullptr && hostParameter != nullptr)
        state->removeParameterListener(parameterId, &listener);
}

bool HostParameterConnection::connect(juce::AudioProcessorValueTreeState& parameterState,
                                      const juce::String& identifier)
{
    state = &parameterState;
    auto* found = parameterState.getParameter(identifier);
    if (found == nullptr)
        return false;

    // Registering twice is harmless: the state ignores a listener already present.
    parameterState.addParameterListener(identifier, &listener);
    hostParameter = found;
    parameterId = identifier;
    // The listener otherwise hears only changes, so this call gives it a starting value; it runs
    // on the calling thread.
    listener.parameterChanged(identifier, currentValue());
    return true;
}

float HostParameterConnection::currentValue() const
{
    return hostParameter != nullptr ? hostParameter->convertFrom0to1(hostParameter->getValue()) : 0.0f;
}

void HostParameterConnection::beginUndoStep()
{
    if (state != nullptr && state->undoManager != nullptr)
        state->undoManager->beginNewTransaction();
}

void HostParameterConnection::setValue(float value)
{
    // Skipping a value equal to the current one, in the parameter's own units, avoids a host
    // notification that would change nothing.
    if (hostParameter == nullptr || value == currentValue())
        return;
    HostParameterGesture::setHostValue(state, hostParameter, value);
}
