/*
 * Paints one lamp per lampValues entry in equal cells down the height, each a centred circle no
 * wider than 60 % of the width or its cell, and skips non-finite values.
 */
#include "ui/views/LEDView.h"

#include <algorithm>
#include <cmath>

LEDView::~LEDView() = default;

void LEDView::paint(juce::Graphics& g)
{
    const auto count = lampValues.size();
    if (count == 0)
        return;
    const float width = static_cast<float>(getWidth());
    const float cell = static_cast<float>(getHeight()) / static_cast<float>(count);
    const float diameter = std::min(0.6f * width, cell);
    for (std::size_t i = 0; i < count; ++i)
    {
        const float value = lampValues[i];
        if (!std::isfinite(value))
            continue;
        // Brightness 0 gives alpha 0.4 and 1 gives full alpha, clamped on either side.
        const float alpha = std::min(std::max(0.6f * value + 0.4f, 0.0f), 1.0f);
        g.setColour(accentColour.withAlpha(alpha));
        g.fillEllipse((width - diameter) / 2.0f, static_cast<float>(i) * cell + (cell - diameter) / 2.0f, diameter,
                      diameter);
    }
}
