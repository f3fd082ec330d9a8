#pragma once

#include "ui/framework/containers/ControlEditorEntry.h"

#include <juce_audio_processors/juce_audio_processors.h>

// One parameter the control editor edits: the host parameter with the entry's identifier, the
// entry as the control offered it, and the parameter state that holds the host parameter (its
// undo history; none records no undo step).
struct EditedControlEntry
{
    juce::RangedAudioParameter* hostParameter;
    ControlEditorEntry entry;
    juce::AudioProcessorValueTreeState* state = nullptr;
};
