/*
 * Paints the dialog backdrop: a shade over the whole component, then a box grown around the
 * subclass's content rectangle, with corners scaled to the height.
 */
#include "editor/Dialog.h"

#include "ui/lookandfeel/UIColours.h"

#include <algorithm>

namespace
{
constexpr float dialogCornerFraction = 0.015f;
const juce::Colour dialogShade{0x801d1d1d};
// The accent darkened by 2.
const juce::Colour dialogBox{0xff003d52};
} // namespace

void Dialog::paint(juce::Graphics& g)
{
    const float corner = dialogCornerFraction * static_cast<float>(getHeight());
    g.setColour(dialogShade);
    g.fillRoundedRectangle(getLocalBounds().toFloat(), corner);

    // The box reaches a tenth of the content past each side: content 200 by 100 at (50, 40) gives
    // a 240 by 120 box at (30, 30).
    const float dx = 0.1f * contentRectangle.getWidth();
    const float dy = 0.1f * contentRectangle.getHeight();
    const juce::Rectangle<float> box(contentRectangle.getX() - dx, contentRectangle.getY() - dy,
                                     std::max(0.0f, contentRectangle.getWidth() + 2.0f * dx),
                                     std::max(0.0f, contentRectangle.getHeight() + 2.0f * dy));
    g.setColour(dialogBox);
    g.fillRoundedRectangle(box, corner);
}
