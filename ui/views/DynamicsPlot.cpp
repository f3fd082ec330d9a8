/*
 * Maps levels between -60 and 0 dB onto 0..1 and back, and draws the pieces shared by the transfer
 * plots. These are a dashed 1:1 diagonal, the curve's stroke, a frame, and a translucent
 * input-level band clipped to the area under the curve.
 */
#include "ui/views/DynamicsPlot.h"

#include "ui/lookandfeel/UIColours.h"

#include <algorithm>

namespace DynamicsPlot
{
float positionOf(float decibels) noexcept
{
    // For example, -15 dB gives 45 / 60 = 0.75, and -90 dB gives -0.5.
    return (decibels + decibelSpan) / decibelSpan;
}

float clampedPositionOf(float decibels) noexcept
{
    return std::clamp(positionOf(decibels), 0.0f, 1.0f);
}

float decibelsAt(float position) noexcept
{
    // For example, position 0.25 gives 15 - 60 = -45 dB, and anything above 1 gives 0 dB.
    return std::clamp(position * decibelSpan - decibelSpan, -decibelSpan, 0.0f);
}

void drawDiagonal(juce::Graphics& g, float width, float height, juce::Colour colour, const UIMetrics& metrics)
{
    juce::Path diagonal;
    diagonal.startNewSubPath(0.0f, height);
    diagonal.lineTo(width, 0.0f);

    const float thickness = metrics.halfLineWidth();
    // One length: dashes and gaps alike.
    const float dash = 5.0f * metrics.lineWidth();
    juce::Path dashed;
    juce::PathStrokeType(thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createDashedStroke(dashed, diagonal, &dash, 1);
    g.setColour(colour);
    g.strokePath(dashed, juce::PathStrokeType(thickness));
}

void fillLevelBand(juce::Graphics& g, float width, float height, double coveredFraction, juce::Colour accent)
{
    if (coveredFraction <= 0.01)
        return;
    g.setColour(UIColours::withAlphaByte(accent, 0x33));
    g.fillRect(0.0f, 0.0f, width * static_cast<float>(coveredFraction), height);
}

void drawFrame(juce::Graphics& g, float width, float height, juce::Colour colour, float thickness)
{
    g.setColour(colour);
    g.drawRect(0.0f, 0.0f, width, height, thickness);
}

void drawTransferPlot(juce::Graphics& g, juce::Path curve, float width, float height, juce::Colour curveColour,
                      juce::Colour frameColour, const UIMetrics& metrics, double coveredFraction, juce::Colour accent)
{
    drawDiagonal(g, width, height, frameColour, metrics);
    g.setColour(curveColour);
    g.strokePath(curve, juce::PathStrokeType(metrics.lineWidth()));

    // The curve arrives by value, so closing it along the bottom edge leaves the caller's path
    // unchanged. The closed shape is the area under the curve used as the clip.
    curve.lineTo(width, height);
    curve.lineTo(0.0f, height);
    curve.closeSubPath();
    drawFrame(g, width, height, frameColour, metrics.halfLineWidth());

    // The saved state restores the unclipped region when the function returns.
    const juce::Graphics::ScopedSaveState unclipped(g);
    g.reduceClipRegion(curve);
    if (coveredFraction >= 0.0)
        fillLevelBand(g, width, height, coveredFraction, accent);
    // Redrawn after the band so the frame stays on top of it under the curve.
    drawFrame(g, width, height, frameColour, metrics.halfLineWidth());
}
} // namespace DynamicsPlot
