/*
 * Paints play positions over the sample display. Each read head is a full-height vertical line at
 * its fraction of the width, and each grain is a dot placed in its channel's row. Both are drawn
 * in white, with an alpha that follows their opacity and drops further while the view is dimmed.
 */
#include "ui/views/SampleReadHeadsView.h"

#include "ui/lookandfeel/UIMetrics.h"

#include <algorithm>
#include <cmath>

namespace
{
juce::Colour readHeadWhite(float opacity, bool dimmed)
{
    // Opacity is clamped to 0..1 before scaling, so 0.5 gives alpha 128.
    const auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255.0f));
    // When dimmed, 0x66/0xff of the alpha is kept, so 128 becomes 51.
    return UIColours::withAlphaByte(UIColours::white, dimmed ? static_cast<std::uint8_t>(alpha * 0x66 / 0xff) : alpha);
}
} // namespace

SampleReadHeadsView::SampleReadHeadsView()
{
    setInterceptsMouseClicks(false, false);
}

void SampleReadHeadsView::paint(juce::Graphics& g)
{
    const float lineWidth = UIMetrics::of(*this).lineWidth();
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    for (const auto& head : heads)
    {
        g.setColour(readHeadWhite(head.opacity, dimmed));
        g.drawLine(width * head.position, 0.0f, width * head.position, height, 1.5f * lineWidth);
    }

    if (channelCount <= 0)
        return;
    // The height is divided into equal whole-pixel rows, one per channel; with no channels, no
    // grains are drawn.
    const auto rowHeight = static_cast<float>(getHeight() / static_cast<int>(channelCount));
    const float diameter = 10.0f * lineWidth;
    for (const auto& grain : grains)
    {
        const float x = width * grain.position;
        const float y = (static_cast<float>(grain.channel) + 0.5f) * rowHeight + grain.offset * rowHeight * 0.4f;
        g.setColour(readHeadWhite(grain.opacity, dimmed));
        g.fillEllipse(x - 0.5f * diameter, y - 0.5f * diameter, diameter, diameter);
    }
}
