#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include <array>
#include <atomic>

// An animated picture of the chorus's modulation: one sine curve per delay line and stereo
// channel, two periods across, moving with the rate, spread in phase by the line offset and
// the stereo width, scaled by the depths, thicker with more feedback, over a tint that pales
// as the delay shortens. A click freezes or resumes the movement.
class MultiCurvesComponent : public juce::AnimatedAppComponent
{
public:
    // As many delay lines and channels as there are colours.
    static constexpr int maximumLineCount = 4;
    static constexpr int maximumChannelCount = 2;

    MultiCurvesComponent();

    void update() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;

    // The model. The chorus editor writes it from its parameter listener, which may run on
    // the audio thread; painting reads it on the message thread.
    std::atomic<float> delayTime{1.0f};
    bool paused = false;
    const float resolution = 70.0f;
    std::atomic<int> channelCount{2};
    std::atomic<int> lineCount{4};
    std::atomic<float> lineOffset{0.4f};
    std::atomic<float> stereoWidth{0.6f};
    std::atomic<float> depthRight{1.0f};
    std::atomic<float> depthLeft{0.4f};
    std::atomic<bool> linkedDepths{false};
    std::atomic<float> feedback{0.5f};
    std::atomic<float> rate{5.0f};
    // Per delay line: the left curve's colour, then the right one's (five sevenths as bright).
    const std::array<std::array<juce::Colour, maximumChannelCount>, maximumLineCount> lineColours;

    float elapsedMs = 0.0f;
    float halfHeight = 0.0f;
    float xStep = 0.0f;
    float phaseStep = 0.0f;

    // The tint behind the curves for a delay time in milliseconds.
    static juce::Colour tintFor(float delayTimeMs);
    // One curve's path across a component of the given width.
    juce::Path curvePath(int channel, int line, float width) const;
};
