#include "ui/framework/containers/HostParameterConnection.h"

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
    if (hostParameter == nullptr || value == currentValue())
        return;
    hostParameter->setValueNotifyingHost(hostParameter->convertTo0to1(value));
    // The tree records the undoable value on its own timer, up to half a second later: written
    // now, it lands in this action's undo step, not in the step of whatever the user does next.
    if (state != nullptr)
        state->copyState();
}
