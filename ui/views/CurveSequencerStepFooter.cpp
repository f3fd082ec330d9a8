/*
 * Draws a step footer: a fill in the step colour with a small icon for the curve type stroked on
 * top. makeIcon builds the icon from a curve type and a footer size alone and is static, so it
 * needs no footer instance. paint rebuilds the icon on every call from type, colour and dimmed,
 * which the owning step sets.
 */
#include "ui/views/CurveSequencerStepFooter.h"

#include "ui/lookandfeel/UIColours.h"
#include "ui/lookandfeel/UIMetrics.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr std::uint8_t curveFooterDimmedAlpha = 0x33;
constexpr int curveFooterSmoothPoints = 10;
} // namespace

CurveSequencerStepFooter::~CurveSequencerStepFooter() = default;

juce::Path CurveSequencerStepFooter::makeIcon(int curveType, float width, float height)
{
    const float top = 0.25f * height;
    const float bottom = 0.75f * height;
    const float middle = 0.5f * height;
    // The icon fits a square no taller than three quarters of the height and no wider than half
    // the width, centred across: width 40 and height 20 give size 15, running from 12.5 to 27.5,
    // with an arc radius of 3.
    const float size = std::min(0.75f * height, 0.5f * width);
    const float left = (width - size) / 2.0f;
    const float right = left + size;
    const float radius = size / 5.0f;
    const float pi = juce::MathConstants<float>::pi;

    juce::Path icon;
    // A half circle at the left end of a line and one at its right end.
    const auto addEndArcs = [&](float leftY, float rightY) {
        // Each arc starts a new sub-path at its own start point, so no line joins it to what came
        // before. With angles measured clockwise from twelve o'clock, the left arc runs over the
        // left side and the right arc over the right side, so both bulge outward.
        icon.startNewSubPath(left, leftY - radius);
        icon.addCentredArc(left, leftY, radius, radius, 0.0f, 0.0f, -pi);
        icon.startNewSubPath(right, rightY + radius);
        icon.addCentredArc(right, rightY, radius, radius, 0.0f, pi, 0.0f);
    };
    switch (curveType)
    {
    // Hold: a raised plateau that goes up from the bottom, across the top and back down.
    case 0:
        icon.startNewSubPath(left, bottom);
        icon.lineTo(left, top);
        icon.lineTo(right, top);
        icon.lineTo(right, bottom);
        break;
    case 1:
        addEndArcs(middle, middle);
        icon.startNewSubPath(right, middle);
        icon.lineTo(left, middle);
        break;
    case 2:
        icon.startNewSubPath(left, bottom);
        icon.lineTo(right, top);
        break;
    case 3:
        icon.startNewSubPath(left, top);
        icon.lineTo(right, bottom);
        break;
    case 4:
        // The same half-cosine ease as the step's type 4 curve, in 10 segments, from the lower
        // left to the upper right.
        addEndArcs(bottom, top);
        icon.startNewSubPath(left, bottom);
        for (int i = 0; i <= curveFooterSmoothPoints; ++i)
        {
            const float u = static_cast<float>(i) / static_cast<float>(curveFooterSmoothPoints);
            icon.lineTo(left + (right - left) * u,
                        bottom + (top - bottom) * (0.5f * std::sin(pi * u - pi / 2.0f) + 0.5f));
        }
        icon.lineTo(right, top);
        break;
    default:
        break;
    }
    return icon;
}

void CurveSequencerStepFooter::paint(juce::Graphics& g)
{
    g.setColour(dimmed ? colour.withAlpha(curveFooterDimmedAlpha) : colour);
    g.fillAll();
    // The icon is white, or a translucent white when the footer is dimmed.
    g.setColour(juce::Colour(dimmed ? 0x66ffffff : 0xffffffff));
    g.strokePath(makeIcon(type, static_cast<float>(getWidth()), static_cast<float>(getHeight())),
                 juce::PathStrokeType(UIMetrics::of(*this).lineWidth(), juce::PathStrokeType::mitered,
                                      juce::PathStrokeType::butt));
}
