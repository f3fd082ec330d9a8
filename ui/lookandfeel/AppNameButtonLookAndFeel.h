#pragma once

#include "ui/lookandfeel/PresetButtonLookAndFeel.h"

// The header's application-name button: the product name over its version.
class AppNameButtonLookAndFeel : public PresetButtonLookAndFeel
{
public:
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    static juce::String productName();
    // "v" and the version number.
    static juce::String versionText();
};
