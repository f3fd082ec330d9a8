#pragma once

#include "ui/lookandfeel/UIMetrics.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The level scale and the shared drawing of the dynamics views: levels from -60 dB (bottom or
// left) to 0 dB (top or right).
namespace DynamicsPlot
{
inline constexpr float decibelSpan = 60.0f;

// The level's position on the span: 0 at -60 dB, 1 at 0 dB; not clamped.
float positionOf(float decibels) noexcept;
// The same, clamped to 0..1.
float clampedPositionOf(float decibels) noexcept;
// The level at a position of the span, clamped to -60..0 dB.
float decibelsAt(float position) noexcept;

// The 1:1 line of a transfer plot, dashed, from the bottom-left to the top-right corner.
void drawDiagonal(juce::Graphics& g, float width, float height, juce::Colour colour, const UIMetrics& metrics);
// The input level as a translucent accent band over the left part of the width; nothing when
// it covers 1 % or less.
void fillLevelBand(juce::Graphics& g, float width, float height, double coveredFraction, juce::Colour accent);
void drawFrame(juce::Graphics& g, float width, float height, juce::Colour colour, float thickness);
// A transfer plot: the dashed diagonal, the curve, the frame and, under the curve, the level
// band covering the fraction given (none when it is negative).
void drawTransferPlot(juce::Graphics& g, juce::Path curve, float width, float height, juce::Colour curveColour,
                      juce::Colour frameColour, const UIMetrics& metrics, double coveredFraction, juce::Colour accent);
} // namespace DynamicsPlot
