#pragma once

#include <juce_core/juce_core.h>

#include <vector>

class Preset;
class PresetDirectory;

// Where the preset browser sends every request: it changes nothing in the preset model itself.
class PresetBrowserDelegate
{
public:
    virtual ~PresetBrowserDelegate() = default;
    virtual void directorySelected(PresetDirectory* directory) = 0;
    virtual void presetSelected(Preset* preset) = 0;
    // The preset that SAVE and DELETE act on (the loaded one); null when there is none.
    virtual Preset* getCurrentPreset() = 0;
    // Overwrite the preset the user confirmed for: nothing when it is no longer the current one.
    virtual void savePreset(Preset* confirmed) = 0;
    virtual void savePresetAs(juce::String name, std::vector<juce::String> categories) = 0;
    // Delete the preset the user confirmed for: nothing when it is no longer the current one.
    virtual void deletePreset(Preset* confirmed) = 0;
    virtual void categoriesChanged(std::vector<juce::String> selected) = 0;
    // The whole search text, after every change.
    virtual void searchTextChanged(juce::String text) = 0;
    virtual void favouriteToggled() = 0;
};
