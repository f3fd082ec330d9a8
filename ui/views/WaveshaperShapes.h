#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The transfer curves of the waveshaper's twelve shapes, as the view draws them: input and
// output over -1.6..+1.6.
namespace WaveshaperShapes
{
inline constexpr int shapeCount = 12;
inline constexpr float halfRange = 1.6f;

// Output of shapes 0..9 for an input, before the fold ripple; 0 for other shapes.
float transfer(int shape, float input, float drive);

// The curve's points (input, output) in drawing order: 201 inputs over -1.6..+1.6 (shape 10
// draws its negative side from the far end inwards, shape 11 adds its bump on the positive
// side); shapes 0..9 carry the fold ripple. Empty for a shape outside 0..11; points whose
// output is not a finite number are left out.
std::vector<juce::Point<float>> transferPoints(int shape, float drive, float foldDepth, float foldRate);
} // namespace WaveshaperShapes
