#pragma once

#include "ui/framework/containers/ControlEditorEntry.h"

#include <juce_audio_processors/juce_audio_processors.h>

// One parameter the control editor edits: the host parameter with the entry's identifier and
// the entry as the control offered it.
struct EditedControlEntry
{
    juce::RangedAudioParameter* hostParameter;
    ControlEditorEntry entry;
};
