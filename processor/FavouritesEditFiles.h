#pragma once

#include "presets/FavouritesText.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// Star changes that could not wait for the settings file's lock (another program holds it, the
// host is closing the plug-in): each batch in a file of its own beside the settings file, made
// without the lock and never changed afterwards. The next store of any instance, holding the
// lock, applies every batch, oldest first, and then removes exactly the files it applied; reads
// of the favourites show them meanwhile. The file's name holds the time it was made, so clicks
// in several instances are applied in the order they were made.
namespace FavouritesEditFiles
{
struct Pending
{
    // Oldest first.
    std::vector<FavouritesText::Change> changes;
    std::vector<juce::File> files;
};

// Leaves the changes beside the settings file; a failure says why as the end of a sentence about
// the file ("is in a write-protected folder").
juce::Result leave(const juce::File& settingsFile, const std::vector<FavouritesText::Change>& changes);

// The changes left beside the settings file; none when its folder cannot be listed (errno says
// why). Only files of the name and the first line this writer gives them count.
std::optional<Pending> read(const juce::File& settingsFile);

// Once what they hold is in the settings file.
void remove(const Pending& pending);
} // namespace FavouritesEditFiles
