/*
 * Computes the sampled transfer curves the waveshaper view draws. transfer gives one output per
 * input for shapes 0..9, and transferPoints steps through 201 inputs at 0.016 apart over
 * -1.6..+1.6. Shapes 0..9 get the fold ripple added; shapes 10 and 11 use their own helpers. A
 * point whose output is not finite is dropped, so the list can be shorter than 201. Nothing is
 * kept between calls.
 */
#include "ui/views/WaveshaperShapes.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int shaperStepsPerSide = 100;
// Input per step: 1.6 / 100.
constexpr float shaperInputStep = WaveshaperShapes::halfRange / static_cast<float>(shaperStepsPerSide);
constexpr float shaperPi = 3.14159265358979f;

float shaperSignOf(float x)
{
    // Gives -1, 0 or +1, so a power-shape input of 0 gives output 0 whatever the exponent.
    return static_cast<float>((x > 0.0f) - (x < 0.0f));
}

// Beyond +-1 the clipping shapes hold their edge value.
float shaperClippedOutside(float input, float inside, bool even)
{
    if (std::abs(input) <= 1.0f)
        return inside;
    // Shapes 5 and 7 are even and hold 1 on both sides; the rest hold the input's sign. Each
    // polynomial is already +-1 at input +-1, so the curve has no jump there.
    return even ? 1.0f : shaperSignOf(input);
}

float shaperPowerShape(float input, float drive)
{
    // Drive 0 gives exponent 1, the identity. Drive 1 gives 0.25, so input 0.5 maps to about 0.84.
    const float exponent = 1.0f - 0.75f * drive;
    return shaperSignOf(input) * std::pow(std::abs(input), exponent);
}

float shaperTubeShape(float input, float drive)
{
    static const double atanTwo = std::atan(2.0);
    const float steepness = 4.0f * drive + 1.0f;
    const float asymmetry =
        1.0f - (static_cast<float>(static_cast<double>(std::atan(2.0f * input + 1.0f)) / atanTwo) + 1.0f) * 0.15f * drive;
    // Dividing by atan(steepness) scales the odd part to 1 at input 1, before the asymmetry factor
    // and the 1 + 0.1 * drive divisor.
    return asymmetry * std::atan(steepness * input) / ((1.0f + 0.1f * drive) * std::atan(steepness));
}

// One raised-cosine period over 0 .. 1.6 / 3 on the positive side.
float shaperTubeBump(float input, float drive)
{
    return 0.26f * drive * (1.0f - std::cos(2.0f * 3.0f * input * shaperPi / WaveshaperShapes::halfRange));
}

float shaperFoldRipple(float output, float foldDepth, float foldRate)
{
    constexpr float fivePi = 15.707964f;
    // A fold depth of 0 removes the ripple, leaving the plain transfer output.
    return output + 0.3f * foldDepth * std::sin((5.0f * foldRate + 0.1f) * fivePi * output);
}

void addShaperPoint(std::vector<juce::Point<float>>& points, float input, float output)
{
    if (std::isfinite(output))
        points.emplace_back(input, output);
}
} // namespace

namespace WaveshaperShapes
{
float transfer(int shape, float input, float drive)
{
    const float x = input;
    // The steepness for shapes 2 and 3: 0.5 at drive 0 and 10.5 at drive 1.
    const float k = 10.0f * drive + 0.5f;
    switch (shape)
    {
    case 0:
        return std::clamp(x, -1.0f, 1.0f);
    case 1:
        return shaperClippedOutside(x, 1.5f * (x - x * x * x * 0.33333334f), false);
    case 2:
        // Dividing by tanh(k) makes input 1 map to exactly 1 at any drive.
        return std::tanh(k * x) / std::tanh(k);
    case 3:
        return x > 0.0f ? 1.0f - std::exp(-k * x) : std::exp(k * x) - 1.0f;
    case 4:
        return std::sin(x * shaperPi / 2.0f);
    case 5:
        return shaperClippedOutside(x, 2.0f * x * x - 1.0f, true);
    case 6:
        return shaperClippedOutside(x, 4.0f * x * x * x - 3.0f * x, false);
    case 7:
        return shaperClippedOutside(x, 8.0f * x * x * x * x - 8.0f * x * x + 1.0f, true);
    case 8:
        return shaperClippedOutside(x, 16.0f * std::pow(x, 5.0f) - 20.0f * x * x * x + 5.0f * x, false);
    case 9:
    {
        // Input +-1 always maps to +-1, since the denominator there is 1 - b. Drive 0 gives b = 0,
        // the identity line.
        const float b = -0.98f * drive;
        return (1.0f - b) * x / (1.0f + b - 2.0f * b * std::abs(x));
    }
    default:
        return 0.0f;
    }
}

std::vector<juce::Point<float>> transferPoints(int shape, float drive, float foldDepth, float foldRate)
{
    std::vector<juce::Point<float>> points;
    // Empty for any shape outside 0..11.
    if (shape < 0 || shape >= shapeCount)
        return points;
    points.reserve(2 * shaperStepsPerSide + 1);

    if (shape == 10)
    {
        // The negative side from its far end inwards, then the positive side outwards.
        for (int i = shaperStepsPerSide; i >= 1; --i)
        {
            const float x = -static_cast<float>(i) * shaperInputStep;
            addShaperPoint(points, x, shaperPowerShape(x, drive));
        }
        for (int i = 0; i <= shaperStepsPerSide; ++i)
        {
            const float x = static_cast<float>(i) * shaperInputStep;
            addShaperPoint(points, x, shaperPowerShape(x, drive));
        }
        return points;
    }

    for (int i = -shaperStepsPerSide; i <= shaperStepsPerSide; ++i)
    {
        const float x = static_cast<float>(i) * shaperInputStep;
        if (shape == 11)
        {
            // Step 33 is input 0.528, the last step before the bump's period ends at 1.6 / 3,
            // about 0.533. Negative inputs get no bump.
            constexpr int lastBumpStep = 33;
            const float bump = i >= 0 && i <= lastBumpStep ? shaperTubeBump(x, drive) : 0.0f;
            addShaperPoint(points, x, shaperTubeShape(x, drive) + bump);
        }
        else
        {
            addShaperPoint(points, x, shaperFoldRipple(transfer(shape, x, drive), foldDepth, foldRate));
        }
    }
    return points;
}
} // namespace WaveshaperShapes
