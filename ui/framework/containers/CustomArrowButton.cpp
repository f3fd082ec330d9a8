/*
 * Draws an arrow as a triangle in the unit square, turned once in the constructor and scaled to
 * fit on each paint, with a shadow under it.
 */
#include "ui/framework/containers/CustomArrowButton.h"

CustomArrowButton::CustomArrowButton(const juce::String& name, float direction, juce::Colour arrowColour)
    : LeftClickOnly<juce::ArrowButton>(name, direction, arrowColour), colour(arrowColour)
{
    // The triangle points right, with its tip at (1, 0.5); turning it about the square's centre by
    // direction times a full turn makes 0.25 point down and 0.5 point left.
    arrow.addTriangle(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.5f);
    arrow.applyTransform(
        juce::AffineTransform::rotation(direction * juce::MathConstants<float>::twoPi, 0.5f, 0.5f));
}

void CustomArrowButton::paintButton(juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    const float down = shouldDrawButtonAsDown ? 1.0f : 0.0f;
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    // The arrow leaves 5 pixels on each side and is centred vertically; a 30 by 40 button gives a
    // 20-pixel arrow at (5, 10). While pressed it moves a pixel right and down with a smaller
    // shadow, and a button 10 or fewer pixels wide draws nothing.
    const float side = width - 10.0f;
    if (side <= 0.0f || arrow.isEmpty())
        return;

    auto shape = arrow;
    shape.applyTransform(shape.getTransformToScaleToFit(5.0f + down, (height - side) / 2.0f + down, side, side, false));
    juce::DropShadow(juce::Colour(0x4c000000), shouldDrawButtonAsDown ? 2 : 4, {}).drawForPath(g, shape);
    g.setColour(colour);
    g.fillPath(shape);
}
