#pragma once

#include "ui/lookandfeel/CommonLookAndFeel.h"

#include <array>

// Text buttons as accent-coloured pills; toggle buttons as rectangular bodies that carry a
// caption or a vector symbol chosen by the button's text. Sizes follow the editor's metrics.
class ButtonLookAndFeel : public CommonLookAndFeel
{
public:
    // Captions of a toggle without text of its own.
    juce::String onText = "ON";
    juce::String offText = "OFF";
    bool useCustomColours = false;
    // Caption when on, caption when off, body when on, body when off (also the gradient's base).
    std::array<juce::Colour, 4> customColours{juce::Colour(0xff000000), juce::Colour(0xff000000),
                                              juce::Colour(0xff000000), juce::Colour(0xff000000)};
    // The body is a centred square of side min(width, height).
    bool squareBody = false;
    bool powerSymbol = false;
    bool recordSymbol = false;
    // A symbol instead of the caption.
    bool drawSymbol = false;
    // Outline the body of a toggle that is off.
    bool outline = true;
    // Fill the body of a toggle that is off with a vertical gradient.
    bool gradient = false;
    bool largeCaption = false;
    // When above 0, longer captions are cut to this many characters.
    int maxCaptionLength = -1;

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                              bool highlighted, bool down) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;
    void drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down) override;

    // The caption a toggle shows in the given state.
    juce::String captionFor(const juce::Button& button, bool on) const;

private:
    void drawSymbolFor(juce::Graphics& g, juce::ToggleButton& button, juce::Rectangle<float> region, bool on) const;
    void drawPowerSymbol(juce::Graphics& g, juce::Rectangle<float> region, bool on, float lineWidth) const;
    void drawRecordSymbol(juce::Graphics& g, juce::Rectangle<float> region, bool on, float lineWidth) const;
};
