#pragma once

#include "ui/framework/containers/AncestorBackdrop.h"
#include "ui/framework/containers/PeriodicStrips.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <functional>
#include <optional>

// An animated picture of the chorus's modulation: one sine curve per delay line and stereo
// channel, two periods across, moving with the rate, spread in phase by the line offset and
// the stereo width, scaled by the depths, thicker with more feedback, over a tint that pales
// as the delay shortens. A click freezes or resumes the movement.
// Frames follow the editor's tick (advanceFrame), so an open editor wakes once per frame. The
// component is opaque over a cached image of what lies beneath it, and the curves, which all
// move sideways together, are copied from cached strips: a frame that changes no pixel is not
// repainted at all.
class MultiCurvesComponent : public juce::Component
{
public:
    // As many delay lines and channels as there are colours.
    static constexpr int maximumLineCount = 4;
    static constexpr int maximumChannelCount = 2;

    MultiCurvesComponent();

    // One frame: the animation time moves on, and the picture repaints when it changed.
    void advanceFrame();
    // Unless paused, the animation time moves on by the whole milliseconds since the last frame.
    void update();
    void paint(juce::Graphics& g) override;
    void resized() override;
    void moved() override;
    void parentHierarchyChanged() override;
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
    // The animation's time source in milliseconds: the system's, or one a test moves itself.
    std::function<juce::uint32()> millisecondCounter = [] { return juce::Time::getMillisecondCounter(); };
    float halfHeight = 0.0f;
    float xStep = 0.0f;
    float phaseStep = 0.0f;

    // The tint behind the curves for a delay time in milliseconds.
    static juce::Colour tintFor(float delayTimeMs);
    // One curve's path across a component of the given width.
    juce::Path curvePath(int channel, int line, float width) const;

private:
    // Everything the curves' shapes depend on, read once per frame.
    struct Shapes
    {
        int channels = 0;
        int lines = 0;
        float lineOffset = 0.0f;
        float stereoWidth = 0.0f;
        float depthLeft = 0.0f;
        float depthRight = 0.0f;
        bool linkedDepths = false;
        float feedback = 0.0f;
        int width = 0;
        int height = 0;
        float lineWidth = 0.0f;
        bool operator==(const Shapes&) const = default;
    };
    // Everything one frame's pixels depend on.
    struct Picture
    {
        Shapes shapes;
        int step = 0;
        juce::Colour tint;
        bool operator==(const Picture&) const = default;
    };

    Shapes currentShapes() const;
    Picture currentPicture(float scale) const;
    float phase0() const;
    // How far the picture has moved right, in pixels, within one period.
    float shiftOf(float phase) const;
    float depthOf(int channel, const Shapes& shapes) const;
    float spreadOf(int channel, int line, const Shapes& shapes) const;
    // The curve's height at point k of the resolution.
    float heightAt(float k, float phase, float spread, float depth) const;
    juce::Path curvePathFor(int channel, int line, const Shapes& shapes, float phase, float width) const;
    juce::Path wavePath(int channel, int line, const Shapes& shapes, float phase, float width) const;
    juce::PathStrokeType strokeFor(const Shapes& shapes) const;
    void drawWaves(juce::Graphics& g, const Shapes& shapes, float offset, float width) const;
    void drawEnds(juce::Graphics& g, const Shapes& shapes, float phase) const;

    juce::uint32 lastFrameMs;
    // The editor's line width, read at layout rather than walking up to the editor every frame.
    float lineWidth = 1.0f;
    AncestorBackdrop backdrop;
    PeriodicStrips strips;
    Shapes stripShapes;
    float stripScale = 0.0f;
    // The picture last painted or asked for, and the scale of the last paint.
    std::optional<Picture> shown;
    float paintedScale = 1.0f;
};
