#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

class ParameterList;

// What the preset manager asks of its owner, the processor. Called on the message thread (the
// first applyPresetState while the owner is still being constructed).
class PresetManagerDelegate
{
public:
    virtual ~PresetManagerDelegate() = default;

    // Replaces the owner's parameter tree; the values are in force when the call returns.
    virtual void applyPresetState(juce::ValueTree state) = 0;
    // Keeps the favourites text across sessions.
    virtual void storeFavourites(juce::String text) = 0;
    // Fetches the kept favourites text and hands it to PresetManager::applyFavourites.
    virtual void restoreFavourites() = 0;
    // The kernel's parameter list, valid during the call.
    virtual ParameterList* getParameterList() = 0;
    // A deep copy of the current parameter tree, children in the tree's order.
    virtual juce::ValueTree copyParameterState() = 0;
};
