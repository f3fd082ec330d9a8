/*
 * Paints one rounded box over a content rectangle and hides itself when clicked outside that
 * rectangle. The box uses the background colour at an alpha derived from the opacity given at
 * construction. resized() makes the rectangle the whole bounds, and subclasses can paint the box
 * in other colours through fillContentBox.
 */
#include "editor/Overlay.h"

#include "ui/lookandfeel/UIColours.h"

#include <cmath>

namespace
{
constexpr float overlayCornerFraction = 0.015f;

// Clamps the opacity before rounding: 0.85 gives lround(216.75) = 217, and 1.3 gives 255.
std::uint8_t alphaFromOpacity(float opacity)
{
    if (opacity <= 0.0f)
        return 0;
    if (opacity >= 1.0f)
        return 255;
    return static_cast<std::uint8_t>(std::lround(opacity * 255.0f));
}
} // namespace

Overlay::Overlay(float boxOpacity) : opacity(boxOpacity) {}

void Overlay::mouseDown(const juce::MouseEvent& event)
{
    // Rectangle::contains counts the left and top edges in, the right and bottom edges out.
    if (!contentRectangle.contains(event.getPosition()))
        setVisible(false);
}

juce::Colour Overlay::getBoxColour() const
{
    return UIColours::withAlphaByte(UIColours::background, alphaFromOpacity(opacity));
}

void Overlay::fillContentBox(juce::Graphics& g, juce::Colour colour) const
{
    g.setColour(colour);
    // The corner radius follows the box height, so a 400-pixel-high box gets 6-pixel corners.
    g.fillRoundedRectangle(contentRectangle.toFloat(),
                           overlayCornerFraction * static_cast<float>(contentRectangle.getHeight()));
}

void Overlay::paint(juce::Graphics& g)
{
    fillContentBox(g, getBoxColour());
}

void Overlay::resized()
{
    contentRectangle = getLocalBounds();
}
