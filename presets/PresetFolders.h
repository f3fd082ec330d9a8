#pragma once

#include <juce_core/juce_core.h>

// Where presets live on disk: below the user's documents folder and below the shared data
// folder, each in the maker's folder, then the product's folder. Tests hand in roots of their
// own.
class PresetFolders
{
public:
    // The user's documents folder (none when UserFolders has a problem) and the platform's shared
    // data folder.
    PresetFolders();
    PresetFolders(juce::File documentsRoot, juce::File sharedDataRoot);

    // root/"ZEFRIN"/"ZEFRIN Chorus"/sub (sub may be empty), each missing level created in turn;
    // an empty File when a level cannot be created.
    juce::File getUserPresetFolder(const juce::String& sub) const;
    juce::File getSharedPresetFolder(const juce::String& sub) const;

    juce::File userPresetFolder() const { return getUserPresetFolder("Presets"); }
    // Where earlier versions kept user presets: the product folder itself. Still read.
    juce::File olderUserPresetFolder() const { return getUserPresetFolder({}); }
    juce::File sharedPackFolder() const { return getSharedPresetFolder("Presets"); }

private:
    juce::File documents;
    juce::File sharedData;
};
