#pragma once

#include "presets/FavouritesText.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Star changes that could not wait for the settings file's lock (another program holds it, the
// host is closing the plug-in): each batch in a file of its own beside the settings file, made
// without the lock and never changed afterwards. The next store of any instance, holding the
// lock, applies them, oldest first, records them in the settings file (AppliedFavouriteChanges)
// and then removes them; reads of the favourites show them meanwhile. The file's name holds the
// time it was made, so clicks in several instances are applied in the order they were made.
namespace FavouritesEditFiles
{
// The most one file holds: a batch of changes larger than that is left in several files. A file
// beyond it was not made by this writer and is never read.
inline constexpr std::int64_t largestFileSize = 64 * 1024;

// The stamp's hex digits, a dash and the random part's: the id in a file's name.
inline constexpr std::size_t stampDigits = 16;
inline constexpr std::size_t idLength = stampDigits + 1 + 8;

// A file of the writer's name, as the folder's listing gives it.
struct Listed
{
    // The stamp and the random part of the name: "<16 hex digits>-<8 hex digits>".
    std::string id;
    std::uint64_t stamp = 0;
};

// What a listed file holds, for this writer.
struct Look
{
    enum class Kind
    {
        // Changes to apply.
        changes,
        // Larger than this writer makes: skipped.
        tooLarge,
        // Not this writer's (another first line, no text, not a regular file): left alone.
        neverApplies,
        // Removed since the listing.
        gone
    };
    Kind kind = Kind::gone;
    // Oldest first; set for changes.
    std::shared_ptr<const std::vector<FavouritesText::Change>> changes;
};

// Leaves the changes beside the settings file, in as many files as largestFileSize needs, in
// their order; a failure says why as the end of a sentence about the file ("is in a
// write-protected folder").
juce::Result leave(const juce::File& settingsFile, const std::vector<FavouritesText::Change>& changes);

// The files of the writer's name beside the settings file, oldest first; none when its folder
// cannot be listed (errno says why). Only names are looked at.
std::optional<std::vector<Listed>> list(const juce::File& settingsFile);

// What the file holds. Files never change once made, so each is read once per process: later
// looks at the same file cost a look at its attributes (a file replaced under its name, with
// another size or other times, is read anew).
Look look(const juce::File& settingsFile, const Listed& listed);

// Removes the file; true when it is gone (also when it was gone already).
bool remove(const juce::File& settingsFile, const std::string& id);

// Whether the text has the form of an id.
bool isId(std::string_view text);

// The file of that id; for the user's messages.
juce::File fileOf(const juce::File& settingsFile, const std::string& id);
} // namespace FavouritesEditFiles
