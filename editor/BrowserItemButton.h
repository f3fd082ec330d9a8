#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PresetObject;

// The icon at the start of a browser row: a preset's favourite star, which the user can click,
// or the passive icon of a directory's kind.
class BrowserItemButton : public juce::ToggleButton
{
public:
    BrowserItemButton();

    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

    // The row's item; not owned.
    PresetObject* item = nullptr;

private:
    void drawUserPresetsPicture(juce::Graphics& g) const;
};
