#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <vector>

// A transparent picture that repeats every period and moves sideways, kept as strips a period
// wider than the view, one per quarter of a physical pixel of offset. A frame then copies one strip
// at a whole pixel instead of drawing the picture again.
class PeriodicStrips
{
public:
    static constexpr int subPixelSteps = 4;

    // Draws the picture shifted right by offset logical pixels over (0, 0, width, height).
    using PictureDrawer = std::function<void(juce::Graphics&, float offset, float width)>;

    // The frame: the backdrop (an RGB image of physical pixels) with the picture, shifted right by
    // shift logical pixels, over it. Period in logical pixels, scale in physical pixels per logical
    // one. A strip missing for this sub-pixel offset is drawn first. Composed here, not through a
    // Graphics context, whose image fills blend pixel by pixel at several times the cost.
    const juce::Image& compose(const juce::Image& backdrop, float shift, float period, float scale,
                               const PictureDrawer& drawPicture);
    void clear();

    // Which strip and whole-pixel position a shift takes: equal steps draw the same pixels.
    static int stepOf(float shift, float period, float scale);

private:
    struct Placement
    {
        int wholePixels;
        int subPixel;
    };
    static Placement placementOf(float shift, float period, float scale);

    // A strip and, row by row, the runs of its pixels that are not empty: a frame blends only those.
    struct Strip
    {
        struct Run
        {
            int start;
            int end;
        };
        juce::Image image;
        std::vector<Run> runs;
        std::vector<std::size_t> firstRunOfRow; // one more than rows
    };

    const Strip& stripFor(Placement placement, int lead, juce::Point<int> size, float scale,
                          const PictureDrawer& drawPicture);
    static void findRuns(Strip& strip);

    std::array<Strip, subPixelSteps> strips;
    juce::Image frame;
};
