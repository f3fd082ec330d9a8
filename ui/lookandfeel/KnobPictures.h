#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The small pictures a knob can show in its middle instead of its value text.
namespace KnobPictures
{
// The shapes a waveform picture can blend, by index: cos, sin, tri, saw, sqr.
inline constexpr int shapeCount = 5;

struct WaveformBlend
{
    // Shape indices in the order the knob's travel crosses them.
    std::vector<int> shapes;
    // The last part of the travel narrows the square wave's pulse.
    bool duty = false;
};

// The tokens after "waveform" in a "|"-separated icon name (tokens may be double-quoted);
// without any, cos is left out: sin, tri, saw, sqr.
WaveformBlend parseWaveformName(const juce::String& iconName);

// A plateau whose sides close in from the left above 0.5 and from the right below (v in 0..1).
juce::Path doubleFilter(float value, float width, float height);
// A raised-cosine bump whose halves spread and flatten as v grows (v in 0..100).
juce::Path shape(float value, float x, float y, float width, float height);
// A saturation curve that gets more square as v grows (v in 0..100).
juce::Path warmth(float value, float x, float y, float width, float height);
// A cross-fade through the blend's shapes as the value goes from 0 to 1.
juce::Path waveform(float value, float width, float height, const WaveformBlend& blend);
} // namespace KnobPictures
