#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The per-user settings file: the favourites text, kept in the framework's compressed binary
// properties format (see SettingsFileFormat). Every instance reads it when it is made, so it is
// read as every file from outside is, and a file that cannot be used is left as it is: only the
// user changing a favourite writes it. Message thread only.
class UserSettings
{
public:
    // The file at defaultLocation.
    UserSettings();
    explicit UserSettings(const juce::File& file);

    // <user application data>/ZEFRIN/ZEFRIN Chorus.settings (~/.config/ZEFRIN on Linux).
    static juce::File defaultLocation();

    // Writes the file at once, keeping its other values when it can be read. Replaces the file
    // in one step, so that a reader never sees half of it.
    void storeFavourites(const juce::String& text);
    // The favourites as the file on disk holds them now; none when there is no file or it cannot
    // be used (not a regular file, unreadable, too large, damaged).
    std::optional<juce::String> loadFavourites() const;
    // loadFavourites, empty when there are none to be had.
    juce::String readFavourites() const;

    const juce::File& getFile() const { return file; }

    static const char* const favouritesKey;

private:
    const juce::File file;
};
