#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <vector>

// A transparent picture that repeats every period and moves sideways over a still backdrop, kept
// as strips a period wider than the view, one per quarter of a physical pixel of offset. A frame
// then copies one strip at a whole pixel instead of drawing the picture again.
// Over a backdrop whose rows are each one colour (a flat or top-to-bottom fill) the strips hold the
// backdrop too, and a frame is one copy; over any other the frame is composed here first, blending
// only the strip's pixels that hold picture (a Graphics context's image fill blends every pixel at
// several times the cost).
class PeriodicStrips
{
public:
    static constexpr int subPixelSteps = 4;

    // Draws the picture shifted right by offset logical pixels over (0, 0, width, height).
    using PictureDrawer = std::function<void(juce::Graphics&, float offset, float width)>;

    // Draws the frame over the backdrop's area from the origin: the backdrop (an RGB image of
    // physical pixels) with the picture, shifted right by shift logical pixels, over it. Period in
    // logical pixels, scale in physical pixels per logical one. A strip missing for this sub-pixel
    // offset is drawn first.
    void draw(juce::Graphics& g, const juce::Image& backdrop, float shift, float period, float scale,
              const PictureDrawer& drawPicture);
    void clear();

    // Which strip and whole-pixel position a shift takes: equal steps draw the same pixels.
    static int stepOf(float shift, float period, float scale);

    // Draws an image of physical pixels from the origin, a pixel to a pixel.
    static void drawAtPhysicalScale(juce::Graphics& g, const juce::Image& image, float scale);

private:
    struct Placement
    {
        int wholePixels;
        int subPixel;
    };
    static Placement placementOf(float shift, float period, float scale);

    // A strip and, row by row, the runs of its pixels that hold picture (transparent strips only).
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

    void takeBackdrop(const juce::Image& backdrop);
    const Strip& stripFor(Placement placement, int lead, const juce::Image& backdrop, float scale,
                          const PictureDrawer& drawPicture);
    static void findRuns(Strip& strip);
    static bool rowsAreEachOneColour(const juce::Image& image);
    const juce::Image& compose(const juce::Image& backdrop, const Strip& strip, int firstColumn);

    std::array<Strip, subPixelSteps> strips;
    juce::Image stripBackdrop; // the backdrop the strips were drawn for
    bool stripsHoldBackdrop = false;
    juce::Image frame;
};
