/*
 * Draws buttons as rounded bodies. Text buttons get an outline drawn in their on-text colour.
 * Toggles are inset pills with white text, outlined only when their off-text colour is not fully
 * transparent black. Colours come from each button's colour ids, and a hovered body is lightened a
 * little.
 */
#include "ui/lookandfeel/PresetButtonLookAndFeel.h"

#include "ui/lookandfeel/UIColours.h"
#include "ui/lookandfeel/UIFonts.h"

#include <algorithm>

namespace
{
// Hovered bodies move 2/27 of the way to white.
constexpr float hoverFactor = 0.9259259f;

juce::Colour hovered(juce::Colour colour, bool highlighted)
{
    return highlighted ? UIColours::towardsWhite(colour, hoverFactor) : colour;
}
} // namespace

void PresetButtonLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                   bool highlighted, bool down)
{
    // A pressed body uses the on colour without the hover lightening.
    const juce::Colour body = down ? button.findColour(juce::TextButton::buttonOnColourId)
                                   : hovered(button.findColour(juce::TextButton::buttonColourId), highlighted);
    const auto bounds = button.getLocalBounds().toFloat();
    // Integer division: height 30 gives corner 7.
    const auto corner = static_cast<float>(button.getHeight() / 4);
    g.setColour(body);
    g.fillRoundedRectangle(bounds, corner);

    juce::Colour outline = button.findColour(juce::TextButton::textColourOnId);
    // A disabled button keeps its body colour and dims only its outline.
    if (!button.isEnabled())
        outline = UIColours::scaledChannels(outline, UIColours::fiveSevenths);
    g.setColour(outline);
    g.drawRoundedRectangle(bounds, corner, 2.0f);
}

juce::Font PresetButtonLookAndFeel::getTextButtonFont(juce::TextButton&, int buttonHeight)
{
    return getUIBaseFont().withHeight(0.7f * static_cast<float>(buttonHeight));
}

void PresetButtonLookAndFeel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool)
{
    const juce::Colour body = hovered(button.findColour(button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                                                : juce::TextButton::buttonColourId),
                                      highlighted);
    // The pill is inset 2 units left and right and 1 top and bottom, clamped at 0 for tiny
    // buttons. Using half the inner height as the corner makes its ends round.
    const int innerWidth = std::max(0, button.getWidth() - 4);
    const int innerHeight = std::max(0, button.getHeight() - 2);
    const juce::Rectangle<int> inner(2, 1, innerWidth, innerHeight);
    const auto corner = static_cast<float>(innerHeight / 2);

    g.setColour(body);
    g.fillRoundedRectangle(inner.toFloat(), corner);

    // Transparent black means no outline.
    const juce::Colour outline = button.findColour(juce::TextButton::textColourOffId);
    if (outline.getARGB() != 0)
    {
        g.setColour(outline);
        g.drawRoundedRectangle(inner.toFloat(), corner, 0.04f * static_cast<float>(innerHeight));
    }

    auto font = getUIFont(UIMetrics::of(button));
    // The metrics font is capped at 0.6 of the inner height: an inner height of 20 allows at most
    // 12.
    font.setHeight(std::min(font.getHeight(), 0.6f * static_cast<float>(innerHeight)));
    g.setFont(font);
    g.setColour(juce::Colour(0xffffffff));
    // The text is fitted into the inner area on at most two lines.
    g.drawFittedText(button.getButtonText(), inner, juce::Justification::centred, 2);
}

juce::Font PresetButtonLookAndFeel::getLabelFont(juce::Label& label)
{
    // Label text is 0.8 of the label's height, so a 25-high label gets 20.
    return getUIBaseFont().withHeight(0.8f * static_cast<float>(label.getHeight()));
}
