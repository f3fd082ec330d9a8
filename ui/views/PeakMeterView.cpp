/*
 * Paints one or two bars, each with a background and a level. Each live cell is read through
 * EngineCells::read at paint time and mapped through levelOf; NaN levels and bars beyond liveCount
 * keep only their background.
 */
#include "ui/views/PeakMeterView.h"

#include "ui/framework/containers/EngineCells.h"
#include "ui/lookandfeel/UIMetrics.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr std::uint8_t meterBackgroundAlpha = 0x26;
constexpr float meterNarrowShare = 0.6f;
} // namespace

PeakMeterView::~PeakMeterView() = default;

int PeakMeterView::shownChannels() const noexcept
{
    return stereo && liveCount >= 2 ? 2 : 1;
}

float PeakMeterView::levelOf(float liveValue) const noexcept
{
    // NaN in, NaN out; paint then skips the level.
    if (!std::isfinite(liveValue))
        return std::nanf("");
    if (decibel)
    {
        // A reading of 46.67 or less fills the bar, 100 or more leaves it empty.
        const double level = (1.0 - (static_cast<double>(liveValue) - 20.0) / 80.0) * 1.5;
        // Example: a reading of 60 gives (1 - 40/80) * 1.5 = 0.75 of the bar. The sum is done in
        // double before clamping to 0..1.
        return static_cast<float>(std::min(std::max(level, 0.0), 1.0));
    }
    // Plain values are clamped to 0..1, or to -1..1 for a bipolar meter.
    return std::min(std::max(liveValue, bipolar ? -1.0f : 0.0f), 1.0f);
}

void PeakMeterView::paint(juce::Graphics& g)
{
    const int width = getWidth();
    const float height = static_cast<float>(getHeight());
    // The bar count follows stereo alone, not shownChannels.
    const int count = stereo ? 2 : 1;
    const int barsWidth =
        !horizontal && narrow ? static_cast<int>(meterNarrowShare * static_cast<float>(width)) : width;
    const float gap = 2.0f * UIMetrics::of(*this).lineWidth();
    const float barWidth =
        (static_cast<float>(barsWidth) - static_cast<float>(count - 1) * gap) / static_cast<float>(count);

    // The pulse alpha swings between 0.2 and 0.6 as frameCounter advances.
    const juce::Colour background =
        pulse ? juce::Colours::white.withAlpha(static_cast<float>((std::cos(0.016 * frameCounter) + 1.0) * 0.2 + 0.2))
              : accentColour.withAlpha(meterBackgroundAlpha);
    const juce::Colour levelColour = UIColours::dimmedIf(accentColour, dimmed);

    for (int i = 0; i < count; ++i)
    {
        // Example: width 100, narrow and vertical, line width 1: the bars span 60 with a gap of 2,
        // each bar is 29 wide, and they start at 20 and 51.
        const float x = (barWidth + gap) * static_cast<float>(i) + static_cast<float>((width - barsWidth) / 2);
        g.setColour(background);
        g.fillRect(x, 0.0f, barWidth, height);

        // A stereo meter over a single engine value has no second level to show.
        if (live == nullptr || i >= liveCount)
            continue;
        const float v = levelOf(EngineCells::read(live + i));
        if (std::isnan(v))
            continue;

        juce::Rectangle<float> level;
        // Horizontal fills from the left by v of the width. Bipolar fills up from the centre for
        // positive v and down for negative v. fromBottom covers from v of the height down to the
        // bottom edge, and otherwise the level fills from the top down to v of the height.
        if (horizontal)
            level = {x, 0.0f, barWidth * v, height};
        else if (bipolar)
        {
            const float half = height / 2.0f;
            level = v > 0.0f ? juce::Rectangle<float>(x, half - half * v, barWidth, half * v)
                             : juce::Rectangle<float>(x, half, barWidth, half * std::abs(v));
        }
        else if (fromBottom)
            level = {x, height * v, barWidth, height * (1.0f - v)};
        else
            level = {x, 0.0f, barWidth, height * v};
        g.setColour(levelColour);
        g.fillRect(level);
    }
}
