/*
 * Computes and draws one channel's outline. computeEnvelope maps the visible fraction onto at most
 * maxPoints sample positions. Where a point covers fewer than two samples it fills upper by
 * interpolation; otherwise it fills upper and lower with the max and min of each point's window.
 * On paint, rebuildPath turns these into a path only when pathDirty is set. paint strokes the path
 * in grey, then again with a gradient clipped to the start-to-end range.
 */
#include "ui/views/SampleWaveform.h"

#include "engine/blocks/DelayLine.h"
#include "ui/lookandfeel/UIMetrics.h"

#include <algorithm>
#include <cmath>

namespace
{
// A broken float file may hold NaN or infinite samples; they draw at the centre line.
float drawableSample(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}
} // namespace

SampleWaveform::SampleWaveform()
{
    setInterceptsMouseClicks(false, false);
}

std::int64_t SampleWaveform::shownPointCount() const noexcept
{
    // Keeps the count within the arrays: a negative count gives 0, and anything above maxPoints is
    // capped.
    return std::clamp<std::int64_t>(pointCount, 0, maxPoints);
}

void SampleWaveform::markChanged()
{
    pathDirty = true;
    repaintPending = true;
}

void SampleWaveform::computeEnvelope()
{
    const auto points = shownPointCount();
    // With nothing to show, the arrays keep their old values; paint returns early while samples
    // are null or empty.
    if (samples == nullptr || sampleCount <= 0 || points <= 0)
        return;

    const auto count = static_cast<double>(sampleCount);
    const double start = std::clamp(static_cast<double>(visibleStart), 0.0, 1.0);
    // end is never below start, so an inverted view has zero width and every point sits at the
    // same position.
    const double end = std::clamp(static_cast<double>(visibleEnd), start, 1.0);
    // Samples per point.
    const double e = (end - start) * count / static_cast<double>(points);
    // For example, 48000 samples, a view of 0.25..0.75 and 800 points give e = 30; forward, the
    // first point is at 12000, and reversed it is at 36000, stepping down by 30.
    const double first = reversed ? count * (1.0 - start) : count * start;
    const double step = reversed ? -e : e;
    for (std::int64_t i = 0; i < points; ++i)
        positions[static_cast<std::size_t>(i)] = static_cast<float>(first + static_cast<double>(i) * step);

    // Below two samples per point a min/max band would show single samples, so interpolateTable
    // fills upper from the positions instead.
    if (e < 2.0)
    {
        interpolated = true;
        interpolateTable(positions.data(), samples, static_cast<std::uint64_t>(sampleCount), upper.data(),
                         static_cast<std::uint64_t>(points));
        return;
    }

    interpolated = false;
    const auto windowLength = std::min(static_cast<std::int64_t>(e), sampleCount);
    // Windows hold floor(e) samples, never more than the sample; a start past lastWindowStart is
    // pulled back so the window ends inside.
    const auto lastWindowStart = static_cast<double>(sampleCount - windowLength);
    for (std::int64_t i = 0; i < points; ++i)
    {
        // Point i covers the e samples from its position onwards, or, reversed, those before it;
        // its window is the whole samples of that stretch, moved inside the sample at either end.
        const double from = first + static_cast<double>(i) * step - (reversed ? e : 0.0);
        const auto windowStart = static_cast<std::int64_t>(std::clamp(std::floor(from), 0.0, lastWindowStart));
        const float* window = samples + windowStart;
        const auto [smallest, largest] = std::minmax_element(window, window + windowLength);
        upper[static_cast<std::size_t>(i)] = *largest;
        lower[static_cast<std::size_t>(i)] = *smallest;
    }
}

void SampleWaveform::resized()
{
    pathDirty = true;
    repaint();
}

void SampleWaveform::rebuildPath()
{
    path.clear();
    const auto points = shownPointCount();
    if (points <= 0)
        return;
    const auto w = static_cast<float>(getWidth());
    const float y0 = 0.5f * static_cast<float>(getHeight());
    // k maps ±1 to half the height times gain; at a height of 100 and gain 1, a value of 0.5 lands
    // at y = 25.
    const float k = y0 * gain;
    const float left = w * visibleStart;
    const float d = (visibleEnd - visibleStart) * w / static_cast<float>(points);
    const auto x = [left, d](std::int64_t i) { return left + static_cast<float>(i) * d; };
    const auto y = [y0, k](float value) { return y0 - k * drawableSample(value); };

    path.startNewSubPath(left, y(upper[0]));
    for (std::int64_t i = 1; i < points; ++i)
        path.lineTo(x(i), y(upper[static_cast<std::size_t>(i)]));
    // An interpolated line stays open; otherwise lower is traced back from right to left and
    // closed into a filled band.
    if (interpolated)
        return;
    for (std::int64_t i = points - 1; i >= 0; --i)
        path.lineTo(x(i), y(lower[static_cast<std::size_t>(i)]));
    path.closeSubPath();
}

void SampleWaveform::paint(juce::Graphics& g)
{
    if (samples == nullptr || sampleCount <= 0)
        return;
    if (pathDirty)
    {
        pathDirty = false;
        rebuildPath();
    }
    const juce::PathStrokeType stroke(UIMetrics::of(*this).lineWidth(), juce::PathStrokeType::mitered,
                                      juce::PathStrokeType::butt);
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    const float y0 = 0.5f * h;

    g.setColour(UIColours::dimmedIf(juce::Colour(0xff555555), dimmed));
    // An open interpolated line is only stroked, never filled.
    if (!interpolated)
        g.fillPath(path);
    g.strokePath(path, stroke);

    const juce::Graphics::ScopedSaveState highlightOnly(g);
    // The clip covers rangeStart..rangeEnd of the width; an inverted range gives zero width, so
    // nothing is highlighted.
    g.reduceClipRegion(static_cast<int>(w * rangeStart), 0, static_cast<int>(w * std::max(rangeEnd - rangeStart, 0.0f)),
                       getHeight());
    const auto edge = UIColours::dimmedIf(UIColours::accent, dimmed);
    // The gradient is accent at 20% of the height above and below the centre line, fading to
    // lightNeutral at its middle.
    juce::ColourGradient gradient(edge, 0.0f, y0 - 0.2f * h, edge, 0.0f, y0 + 0.2f * h, false);
    gradient.addColour(0.5, UIColours::dimmedIf(UIColours::lightNeutral, dimmed));
    g.setGradientFill(gradient);
    if (!interpolated)
        g.fillPath(path);
    g.strokePath(path, stroke);
}
