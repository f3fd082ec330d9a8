#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor shell's buttons and labels: rounded bodies coloured from each button's own colour
// properties, text in the UI typeface scaled to the component's height. Stateless: one instance
// may serve many components.
class PresetButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                              bool highlighted, bool down) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    void drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down) override;
    juce::Font getLabelFont(juce::Label& label) override;
};
