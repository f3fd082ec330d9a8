#pragma once

struct BiquadCoefficients;

// What the filter pads share to draw a response from the engine's own biquad design.
namespace FilterResponse
{
// The drawings design at this rate whatever the engine's rate is, and stay below its Nyquist.
inline constexpr float drawingSampleRate = 44100.0f;
inline constexpr double drawingNyquist = 22050.0;
inline constexpr float highestDrawnFrequency = 21940.2985f; // 22050 / 1.005

// The magnitude of the section's response at x = frequency / Nyquist (x = 1 is half the sample
// rate), in double precision.
double biquadMagnitude(const BiquadCoefficients& coefficients, double x);
} // namespace FilterResponse
