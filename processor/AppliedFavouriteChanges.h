#pragma once

#include "SettingsFileFormat.h"

#include <juce_core/juce_core.h>

#include <map>
#include <optional>
#include <string>

// What the settings file records of the changes left beside it (FavouritesEditFiles) that have
// been applied or skipped: written with the favourites they led to, under a key of its own, so a
// store killed before it removed the files, or a file that cannot be removed, never applies one
// twice. An entry goes once its file is gone. It also holds a fingerprint of the favourites it
// was written with: when they differ, a writer that keeps no record (an earlier version) wrote
// the favourites since.
class AppliedFavouriteChanges
{
public:
    static const char* const key;

    // The record in the values; none when there is none, or it is not in this form.
    static std::optional<AppliedFavouriteChanges> in(const SettingsFileFormat::Values& values);
    // Replaces the record in the values, or adds it.
    void writeInto(SettingsFileFormat::Values& values) const;

    // The record written with these favourites.
    explicit AppliedFavouriteChanges(const juce::String& favourites);
    bool wasWrittenWith(const juce::String& favourites) const;
    // The same entries, to be written with other favourites.
    AppliedFavouriteChanges withFavourites(const juce::String& favourites) const;

    bool holds(const std::string& id) const { return entries.count(id) != 0; }
    // Whether the user was told that the file cannot be removed.
    bool toldOf(const std::string& id) const;
    void add(const std::string& id) { entries.emplace(id, false); }
    void tell(const std::string& id) { entries[id] = true; }
    void drop(const std::string& id) { entries.erase(id); }
    const std::map<std::string, bool>& ids() const { return entries; }

private:
    AppliedFavouriteChanges() = default;

    std::string fingerprint;
    // By id: whether the user was told that its file cannot be removed.
    std::map<std::string, bool> entries;
};
