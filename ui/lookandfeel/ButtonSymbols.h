#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

// The vector symbols toggle buttons draw instead of captions.
namespace ButtonSymbols
{
// Lines to stroke and dots or arrowheads to fill.
struct Shape
{
    juce::Path stroke;
    juce::Path fill;
};

// The symbol named exactly by text (waveforms, filter shapes, ramps, routings, transport),
// laid out over a region of the given size measured from the button's top-left corner;
// nothing for any other text.
std::optional<Shape> makeNamed(const juce::String& text, float regionWidth, float regionHeight, float lineWidth);

// A power switch inside region: a stem from the centre to the top and an ellipse open at the top.
juce::Path makePower(juce::Rectangle<float> region);
} // namespace ButtonSymbols
