/*
 * Draws the envelope as a translucent filled and outlined closed path, rebuilt from the four
 * proportions on every paint.
 */
#include "ui/views/ADSRShape.h"

#include "ui/lookandfeel/UIColours.h"
#include "ui/lookandfeel/UIMetrics.h"

namespace
{
constexpr std::uint8_t envelopeFillAlpha = 0x33;
constexpr float envelopeOutlineShade = 0.7692308f;
} // namespace

ADSRShape::ADSRShape()
{
    // Neither this component nor its children take clicks, so the clicks reach the sliders below.
    setInterceptsMouseClicks(false, false);
}

ADSRShape::~ADSRShape() = default;

juce::Path ADSRShape::makeOutline(float width, float height) const
{
    // A 400 by 100 box gives quarter = 100. Attack 0.5, decay 1, sustain 0.25 and release 0.5 then
    // put the corners at x = 50 and 150, the sustain line at y = 75 up to x = 250, and the release
    // end at 250 + 0.5 × 150 = 325.
    const float quarter = width / 4.0f;
    const float attackEnd = quarter * attack;
    const float decayEnd = attackEnd + quarter * decay;
    const float sustainLevel = (1.0f - sustain) * height;
    const float sustainEnd = decayEnd + quarter;

    juce::Path outline;
    outline.startNewSubPath(0.0f, height);
    outline.lineTo(attackEnd, 0.0f);
    outline.lineTo(decayEnd, sustainLevel);
    outline.lineTo(sustainEnd, sustainLevel);
    outline.lineTo(sustainEnd + release * (width - sustainEnd), height);
    outline.closeSubPath();
    return outline;
}

void ADSRShape::paint(juce::Graphics& g)
{
    if (g.getClipBounds().isEmpty())
        return;
    const auto outline = makeOutline(static_cast<float>(getWidth()), static_cast<float>(getHeight()));
    g.setColour(UIColours::withAlphaByte(UIColours::lightNeutral, envelopeFillAlpha));
    g.fillPath(outline);
    g.setColour(UIColours::scaledChannels(UIColours::lightNeutral, envelopeOutlineShade));
    g.strokePath(outline, juce::PathStrokeType(UIMetrics::of(*this).lineWidth(), juce::PathStrokeType::curved,
                                               juce::PathStrokeType::rounded));
}
