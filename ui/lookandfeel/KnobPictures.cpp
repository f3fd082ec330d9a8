/*
 * Computes the pictures a knob shows in its middle, each a stroke path built from the knob's
 * value. Waveform pictures take two steps: parseWaveformName turns an icon name into a blend of
 * shape indices and a duty flag, and waveform uses that blend to weight the five shapes that
 * shapeValues samples at 41 points. The other pictures take the value directly.
 */
#include "ui/lookandfeel/KnobPictures.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int curvePoints = 41;

float wrapped(float s)
{
    // Returns the fractional part: 1.25 gives 0.25 and -0.25 gives 0.75.
    return s - std::floor(s);
}

// Each shape's value at s in 0..1, around centre with amplitude a; the square switches at q.
std::array<float, KnobPictures::shapeCount> shapeValues(int i, float centre, float a, float q)
{
    // i runs from 0 to 40, so s goes from 0 to 1 in steps of 0.025. The triangle and saw are
    // phase-shifted so that both start on centre, as sin does. The square is pinned to centre at
    // its first and last points, so the curve starts and ends on the midline.
    const float s = static_cast<float>(i) / 40.0f;
    const float triPhase = wrapped(s + 0.25f);
    const float sawPhase = wrapped(s + 0.5f);
    const bool squareEnd = i == 0 || i == curvePoints - 1;
    return {centre + a * std::cos(2.0f * juce::MathConstants<float>::pi * s), centre + a * std::sin(2.0f * juce::MathConstants<float>::pi * s),
            centre + a * (4.0f * std::min(triPhase, 1.0f - triPhase) - 1.0f), centre + a * (2.0f * sawPhase - 1.0f),
            squareEnd ? centre : (s > q ? centre - a : centre + a)};
}
} // namespace

namespace KnobPictures
{
WaveformBlend parseWaveformName(const juce::String& iconName)
{
    juce::StringArray tokens;
    tokens.addTokens(iconName, "|", "\"");

    WaveformBlend blend;
    // A single token, the picture's own name, means no shape was listed.
    if (tokens.size() <= 1)
    {
        blend.shapes = {1, 2, 3, 4};
        return blend;
    }

    static const juce::StringArray names{"cos", "sin", "tri", "saw", "sqr"};
    // Token 0 is skipped, unknown tokens are ignored, and a repeated shape is added again, so it
    // takes two stretches of the travel.
    for (int t = 1; t < tokens.size(); ++t)
    {
        const auto token = tokens[t].unquoted();
        if (token == "duty")
            blend.duty = true;
        else if (const int shapeIndex = names.indexOf(token); shapeIndex >= 0)
            blend.shapes.push_back(shapeIndex);
    }
    return blend;
}

juce::Path doubleFilter(float value, float width, float height)
{
    const float slope = 0.04f * width;
    // Only one side moves for a given value: above 0.5 the left edge moves right, and below 0.5
    // the right edge moves left. With width 100, value 1 puts left at 54.2 and value 0 puts right
    // at 45.8.
    const float left = 0.36f * width + std::max(value - 0.5f, 0.0f) * 0.28f * width * 1.3f;
    const float right = 0.64f * width - (0.5f - std::min(value, 0.5f)) * 0.28f * width * 1.3f;

    juce::Path path;
    path.startNewSubPath(left - slope, 0.64f * height);
    path.quadraticTo(left, 0.36f * height, left + slope, 0.36f * height);
    path.lineTo(right - slope, 0.36f * height);
    path.quadraticTo(right, 0.36f * height, right + slope, 0.64f * height);
    return path;
}

juce::Path shape(float value, float x, float y, float width, float height)
{
    // m falls from 10 at value 0 to 10/6 at 100, while spread rises from 0 to about 0.42. At 0 the
    // bump spans a third of the width; at 100, u, the offset inside each half, shrinks to a sixth
    // while spread pushes the halves apart.
    const float m = 20.0f / ((value / 100.0f * 5.0f + 1.0f) * 2.0f);
    const float spread = (1.0f - m / 10.0f) * 0.5f;
    const float middle = x + static_cast<float>(static_cast<int>(width) / 2);

    juce::Path path;
    for (int j = -20; j <= 20; ++j)
    {
        const float s = static_cast<float>(j) / 40.0f;
        const float u = s * m / 10.0f;
        const juce::Point<float> point{middle + width * (j < 0 ? u - spread : u + spread) / 3.0f,
                                       y + 0.6f * height - (std::cos(2.0f * juce::MathConstants<float>::pi * s) + 1.0f) * height / 8.0f};
        if (j == -20)
            path.startNewSubPath(point);
        else
            path.lineTo(point);
    }
    return path;
}

juce::Path warmth(float value, float x, float y, float width, float height)
{
    // k runs from 0.01 at value 0, giving an almost straight diagonal, to 5.01 at 100, giving
    // nearly a step. Dividing by tanh(k) keeps the ends at 0.15 of the height above and below the
    // middle.
    const float k = value / 100.0f * 5.0f + 0.01f;
    // Uses integer halves of width and height, so an odd size places the centre half a unit left
    // or up.
    const float middleX = x + static_cast<float>(static_cast<int>(width) / 2);
    const float middleY = y + static_cast<float>(static_cast<int>(height) / 2);

    juce::Path path;
    for (int j = -20; j <= 20; ++j)
    {
        const float s = static_cast<float>(j) / 20.0f;
        const juce::Point<float> point{middleX + width * s * 0.15f,
                                       middleY - std::tanh(k * s) / std::tanh(k) * 0.15f * height};
        if (j == -20)
            path.startNewSubPath(point);
        else
            path.lineTo(point);
    }
    return path;
}

juce::Path waveform(float value, float width, float height, const WaveformBlend& blend)
{
    const auto count = static_cast<float>(blend.shapes.size());
    float position = value;
    float pulseThreshold = 0.5f;
    if (blend.duty)
    {
        const float m = count / (count + 1.0f);
        pulseThreshold = 0.5f - (std::max(std::min(position, 1.0f), m) - m) / (1.0f - m) * 0.35f;
        position = std::clamp(position / m, 0.0f, 1.0f);
    }

    std::array<float, shapeCount> weights{};
    // Each listed shape gets a tent weight that peaks where (count - 1) * position equals its
    // place: with four shapes and position 0.5, the second and third shapes get 0.5 each. Weights
    // add by shape index, so a repeated shape sums its weights, and with no shapes every weight
    // stays 0.
    for (std::size_t k = 0; k < blend.shapes.size(); ++k)
    {
        const float distance = std::abs((count - 1.0f) * position - static_cast<float>(k));
        weights[static_cast<std::size_t>(blend.shapes[k])] += std::max(0.0f, 1.0f - distance);
    }

    juce::Path path;
    for (int i = 0; i < curvePoints; ++i)
    {
        // The amplitude is negative because y grows downwards, so positive shape values draw above
        // the middle.
        const auto values = shapeValues(i, height / 2.0f, -0.16f * height, pulseThreshold);
        float y = 0.0f;
        for (std::size_t s = 0; s < values.size(); ++s)
            y += weights[s] * values[s];
        // The curve spans 0.34 to 0.66 of the width.
        const juce::Point<float> point{0.34f * width + static_cast<float>(i) * 0.32f * width / 40.0f, y};
        if (i == 0)
            path.startNewSubPath(point);
        else
            path.lineTo(point);
    }
    return path;
}
} // namespace KnobPictures
