/*
 * Builds the floor path on the first paint after each resize and strokes it in the accent with its
 * channels scaled by five sevenths.
 */
#include "ui/views/GranulizerViewBackground.h"

#include "ui/lookandfeel/UIColours.h"

GranulizerViewBackground::GranulizerViewBackground()
{
    setInterceptsMouseClicks(false, false);
}

juce::Path GranulizerViewBackground::buildFloor() const
{
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    juce::Path floor;
    for (int i = -8; i <= 8; ++i)
    {
        const auto fi = static_cast<float>(i);
        // Each converging line runs from 20.5 heights down, far below the view, to the horizon at
        // 9/14 of the height; i = 0 is the vertical centre line.
        floor.startNewSubPath((30.0f * fi + 1.0f) / 2.0f * w, 20.5f * h);
        floor.lineTo((3.0f * fi / 14.0f + 1.0f) / 2.0f * w, 0.64285713f * h);
    }
    // Depth lines; the first two lie below the view.
    for (int i = 1; i <= 7; ++i)
    {
        const float reach = 12.0f / static_cast<float>(i);
        // Row i sits at (0.5 + 1/i) of the height with half-width 12/i: i = 2 lands on the bottom
        // edge, and i = 7 on the horizon at 9/14.
        const float y = (0.5f + 1.0f / static_cast<float>(i)) * h;
        floor.startNewSubPath((1.0f - reach) / 2.0f * w, y);
        floor.lineTo((1.0f + reach) / 2.0f * w, y);
    }
    return floor;
}

void GranulizerViewBackground::paint(juce::Graphics& g)
{
    if (floorLines.isEmpty())
        floorLines = buildFloor();
    g.setColour(UIColours::scaledChannels(UIColours::accent, UIColours::fiveSevenths));
    g.strokePath(floorLines, juce::PathStrokeType(0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void GranulizerViewBackground::resized()
{
    // Clearing makes the next paint rebuild the path for the new size.
    floorLines.clear();
}
