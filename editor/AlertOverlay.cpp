/*
 * Shows one message over the whole overlay. setText puts in the text and makes the overlay
 * visible. Any click hides it again, whether it lands on the overlay or on the label, which
 * forwards clicks through the listener the constructor adds.
 */
#include "editor/AlertOverlay.h"

#include "ui/lookandfeel/UIFonts.h"

#include <algorithm>

namespace
{
constexpr float alertOpacity = 0.85f;
constexpr float alertFontFraction = 0.08f;
} // namespace

AlertOverlay::AlertOverlay() : Overlay(alertOpacity)
{
    addAndMakeVisible(messageLabel);
    messageLabel.setColour(juce::Label::textColourId, juce::Colour(0xffffffff));
    messageLabel.setText({}, juce::dontSendNotification);
    messageLabel.setJustificationType(juce::Justification::centred);
    // Clicks on the message reach mouseDown below.
    messageLabel.addMouseListener(this, false);
}

AlertOverlay::~AlertOverlay()
{
    messageLabel.removeMouseListener(this);
}

void AlertOverlay::setText(const juce::String& text)
{
    messageLabel.setText(text, juce::dontSendNotification);
    setVisible(true);
}

void AlertOverlay::mouseDown(const juce::MouseEvent&)
{
    setVisible(false);
}

void AlertOverlay::resized()
{
    contentRectangle = getLocalBounds();
    messageLabel.setBounds(0, 0, contentRectangle.getWidth(), contentRectangle.getHeight());
    // The font is 8% of the height, clamped; a 500-high overlay gives a 40-high font.
    const float height = std::clamp(alertFontFraction * static_cast<float>(getHeight()), 0.1f, 10000.0f);
    messageLabel.setFont(getUIBaseFont().withHeight(height));
}
