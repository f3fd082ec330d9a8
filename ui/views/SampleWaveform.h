#pragma once

#include "ui/framework/containers/UIView.h"

#include <array>
#include <cstdint>

// One channel of a sample display: a min/max envelope of the part in view, drawn in grey and
// highlighted between the start and end markers. However long the sample, the outline has at
// most maxPoints points.
class SampleWaveform : public UIView
{
public:
    static constexpr std::int64_t maxPoints = 800;

    SampleWaveform();

    void paint(juce::Graphics& g) override;
    void resized() override;

    // Recomputes the envelope points for the part in view.
    void computeEnvelope();
    // Both flags: a new outline at the next paint, a repaint at the next update.
    void markChanged();

    // Not owned: the channel's samples, written by the product code that loads audio.
    const float* samples = nullptr;
    std::int64_t sampleCount = 0;
    // Amplitude factor of the drawing.
    float gain = 1.0f;
    // Shown back to front.
    bool reversed = false;
    // Points of the envelope, at most maxPoints.
    std::int64_t pointCount = maxPoints;
    // Sample position of each point.
    std::array<float, maxPoints> positions{};
    // Maximum, or the interpolated value, of each point.
    std::array<float, maxPoints> upper{};
    // Minimum of each point.
    std::array<float, maxPoints> lower{};
    // Fewer than two samples per point: upper holds interpolated values, and there is no lower
    // edge.
    bool interpolated = false;
    // Part of the sample in view, as fractions.
    float visibleStart = 0.0f;
    float visibleEnd = 1.0f;
    // Highlighted part, between the start and end markers.
    float rangeStart = 0.0f;
    float rangeEnd = 1.0f;
    juce::Path path;
    // Consumed by the container's update.
    bool repaintPending = false;
    // Consumed by paint.
    bool pathDirty = true;

private:
    std::int64_t shownPointCount() const noexcept;
    void rebuildPath();
};
