#pragma once

#include <juce_core/juce_core.h>

#include <vector>

class Preset;
class PresetDirectory;

// What the header asks of the editor: the preset operations of the bar and the browser, and
// random, undo and redo.
class PluginHeaderDelegate
{
public:
    virtual ~PluginHeaderDelegate() = default;
    virtual void directorySelected(PresetDirectory* directory) = 0;
    virtual void presetSelected(Preset* preset) = 0;
    // Overwrite this preset.
    virtual void savePreset(Preset* preset) = 0;
    virtual void savePresetAs(juce::String name, std::vector<juce::String> categories) = 0;
    virtual void deletePreset(Preset* preset) = 0;
    virtual void categoriesChanged(std::vector<juce::String> categories) = 0;
    virtual void searchTextChanged(juce::String text) = 0;
    virtual void favouriteToggled() = 0;
    virtual void randomise() = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
    // The preset-name button showed the browser.
    virtual void presetBrowserOpened() = 0;
    // The preset-name button hid the browser.
    virtual void presetBrowserClosed() = 0;
};
