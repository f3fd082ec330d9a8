#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

// The per-user settings file: the favourites text, kept in the framework's compressed binary
// format. Message thread only.
class UserSettings
{
public:
    // The file at defaultLocation.
    UserSettings();
    explicit UserSettings(const juce::File& file);

    // <user application data>/ZEFRIN/ZEFRIN Chorus.settings (~/.config/ZEFRIN on Linux).
    static juce::File defaultLocation();

    // Stores the text and writes the file at once.
    void storeFavourites(const juce::String& text);
    // The favourites as the file on disk holds them now; empty when absent or unreadable.
    juce::String readFavourites();

    const juce::File& getFile() const { return properties->getFile(); }

    static const char* const favouritesKey;

private:
    std::unique_ptr<juce::PropertiesFile> properties;
};
