#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include "FavouritesText.h"

class ParameterList;

// What became of an instance's changes to the kept favourites.
struct FavouritesStoring
{
    bool stored = false;
    // When stored: the favourites text as it is kept now, other instances' changes included.
    juce::String favourites;
    // For the user, also after a store that worked (a damaged file kept aside); empty when there
    // is nothing to say.
    juce::String message;
    // Not stored yet: another holds the settings file's lock for now. The change stays the
    // instance's, shown as made, and is tried again once the lock is free.
    bool waiting = false;
    // Which read of the kept favourites this answers, counted by the owner: a later one has a
    // larger number, so a result that arrives late is never shown over a later one. 0 when the
    // favourites were not read (a change left for later).
    std::uint64_t sequence = 0;
    // More changes wait than one store takes on: the next store takes them.
    bool moreWaiting = false;
};

// Two messages for the user as one, with a space between them only when both say something.
inline juce::String joinedMessages(const juce::String& first, const juce::String& second)
{
    return first.isEmpty() ? second : second.isEmpty() ? first : first + " " + second;
}

// What the preset manager asks of its owner, the processor. Called on the message thread (the
// first applyPresetState while the owner is still being constructed).
class PresetManagerDelegate
{
public:
    virtual ~PresetManagerDelegate() = default;

    // Replaces the owner's parameter tree; the values are in force when the call returns.
    virtual void applyPresetState(juce::ValueTree state) = 0;
    // Makes the changes to the favourites text kept across sessions, as it is kept now.
    virtual FavouritesStoring storeFavourites(const FavouritesText::Edit& edit) = 0;
    // Fetches the kept favourites text and hands it to PresetManager::applyFavourites.
    virtual void restoreFavourites() = 0;
    // The kernel's parameter list, valid during the call.
    virtual ParameterList* getParameterList() = 0;
    // A deep copy of the current parameter tree, children in the tree's order.
    virtual juce::ValueTree copyParameterState() = 0;
};
