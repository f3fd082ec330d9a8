#include "ui/framework/containers/MultiCurvesComponent.h"

#include "ui/lookandfeel/UIColours.h"
#include "ui/lookandfeel/UIMetrics.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int animationRate = 60;
constexpr std::uint8_t tintAlpha = 13;

std::array<juce::Colour, MultiCurvesComponent::maximumChannelCount> colourPair(juce::Colour base)
{
    return {base, UIColours::scaledChannels(base, UIColours::fiveSevenths)};
}
} // namespace

MultiCurvesComponent::MultiCurvesComponent()
    : lineColours{colourPair(juce::Colour(0xff00b8f8)), colourPair(juce::Colour(0xff54bd61)),
                  colourPair(juce::Colour(0xffffa600)), colourPair(juce::Colour(0xffff6759))}
{
    // The section's background shows through.
    setOpaque(false);
    setFramesPerSecond(animationRate);
}

void MultiCurvesComponent::update()
{
    if (!paused)
        elapsedMs += static_cast<float>(getMillisecondsSinceLastUpdate());
}

void MultiCurvesComponent::mouseDown(const juce::MouseEvent&)
{
    paused = !paused;
}

void MultiCurvesComponent::resized()
{
    halfHeight = static_cast<float>(getHeight() / 2);
    xStep = static_cast<float>(getWidth()) / resolution;
    phaseStep = 4.0f * juce::MathConstants<float>::pi / resolution;
}

juce::Colour MultiCurvesComponent::tintFor(float delayTimeMs)
{
    const float paleness = 1.0f / ((30.0f - delayTimeMs) / 10.0f + 1.0f);
    const auto darkened = UIColours::scaledChannels(juce::Colour(0xff00b8f8), UIColours::fiveSevenths);
    const auto lift = [paleness](std::uint8_t c) {
        return static_cast<std::uint8_t>(std::clamp(255.0f - static_cast<float>(255 - c) * paleness, 0.0f, 255.0f));
    };
    return juce::Colour(lift(darkened.getRed()), lift(darkened.getGreen()), lift(darkened.getBlue()), tintAlpha);
}

juce::Path MultiCurvesComponent::curvePath(int channel, int line, float width) const
{
    const float phase0 = std::sqrt(rate.load()) / 30.0f * elapsedMs * 0.4f;
    const float depth = channel == 1 || linkedDepths ? depthRight.load() : depthLeft.load();
    const auto lines = static_cast<float>(std::clamp(lineCount.load(), 1, maximumLineCount));
    const float spread = 2.0f * juce::MathConstants<float>::pi *
                         (-stereoWidth.load() * static_cast<float>(channel) * 0.5f -
                          lineOffset.load() * static_cast<float>(line) * 0.5f / lines);

    juce::Path path;
    path.startNewSubPath(0.0f, halfHeight);
    for (int k = 0; static_cast<float>(k) <= resolution; ++k)
    {
        const float x = static_cast<float>(k) * xStep;
        const float phase = spread + (static_cast<float>(k) - phase0) * phaseStep;
        path.lineTo(x, std::sin(phase) * halfHeight * depth + halfHeight);
    }
    path.lineTo(width, halfHeight);
    return path;
}

void MultiCurvesComponent::paint(juce::Graphics& g)
{
    const auto width = static_cast<float>(getWidth());
    const float lineWidth = UIMetrics::of(*this).lineWidth();

    g.setColour(tintFor(delayTime));
    g.fillRect(getLocalBounds());

    // Left curves and low lines last, on top. Counts beyond the colours are not drawn.
    const int channels = std::clamp(channelCount.load(), 0, maximumChannelCount);
    const int lines = std::clamp(lineCount.load(), 0, maximumLineCount);
    const juce::PathStrokeType stroke((feedback + 1.0f) * lineWidth, juce::PathStrokeType::mitered,
                                      juce::PathStrokeType::butt);
    for (int channel = channels - 1; channel >= 0; --channel)
        for (int line = lines - 1; line >= 0; --line)
        {
            g.setColour(lineColours[static_cast<std::size_t>(line)][static_cast<std::size_t>(channel)]);
            g.strokePath(curvePath(channel, line, width), stroke);
        }

    g.setColour(juce::Colour(0xffffffff));
    g.drawRect(getLocalBounds(), static_cast<int>(lineWidth));
}
