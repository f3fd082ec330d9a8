/*
 * Drives a FilterContainer's pad and response curve over the chorus input filter parameters.
 * Clicks and drags on the pad must write frequency and resonance to the host. The pad and its
 * readout must pick up host values only when update() runs, and one drag must undo as one step.
 * The drawn curve must match each filter type's expected decibels at chosen probe frequencies. The
 * helpers turn drawn points back into decibels by mapping a frequency to a column on an 11-octave
 * axis and inverting a 48 dB vertical scale. placeFilter fixes the pad at 352 by 240 pixels so
 * that this arithmetic holds.
 */
#include "PadTestSupport.h"
#include "Screenshots.h"
#include "engine/blocks/BiquadFilter.h"
#include "engine/parameters/ChorusParameterList.h"
#include "ui/framework/pads/FilterContainer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

namespace
{
using namespace ui_test;
namespace cp = ChorusParameter;

// Filter types as the int that FilterView::setFilterType takes; the curve and redraw tests use
// them.
constexpr int lowShelf = static_cast<int>(BiquadFilterType::lowShelf);
constexpr int highPass = static_cast<int>(BiquadFilterType::highPass);
constexpr int lowPass = static_cast<int>(BiquadFilterType::lowPass);

// 11 octaves over 352 pixels: column 32 k is 12 Hz x 2^k.
constexpr int curveWidth = 352;
// Height of the pad in pixels: drawnDecibels maps y 0 to +24 dB, y 120 to 0 dB and y 240 to -24
// dB.
constexpr int curveHeight = 240;

// Collects, in order, the end point of every move and line element of a path and drops any other
// element, so that the response path can be indexed by column.
std::vector<juce::Point<float>> pointsOf(const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    for (juce::Path::Iterator it(path); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            points.emplace_back(it.x1, it.y1);
    return points;
}

// The decibels the curve shows at a frequency, between the two columns around it.
float drawnDecibels(const std::vector<juce::Point<float>>& points, float frequency)
{
    // Fractional column of the frequency: 12 Hz is column 0 and each octave adds 352 / 11 = 32
    // columns, so 1536 Hz, seven octaves up, lands on column 224.
    const float column = curveWidth / 11.0f * std::log2(frequency / 12.0f);
    // Truncation picks the column at or left of the frequency; the blend below moves toward the
    // next column.
    const auto left = static_cast<std::size_t>(column);
    // points[0] is the start at the bottom-left corner; column c is points[c + 1].
    const auto y0 = points.at(left + 1).y;
    // at() throws when the frequency lies past the last column pair, so a probe off the curve
    // fails the test instead of reading past the points.
    const auto y1 = points.at(left + 2).y;
    // Linear interpolation by the fractional part of the column.
    const float y = y0 + (y1 - y0) * (column - static_cast<float>(left));
    // Inverts the vertical scale: y 0 reads +24 dB, y 120 reads 0 dB and y 240 reads -24 dB.
    return (curveHeight - y) * 48.0f / curveHeight - 24.0f;
}

// Fixture whose helpers place the chorus input filter pad at the curve size the maths assumes,
// settle host values, and read the readout after a paint.
class FilterContainerTest : public PadTest
{
protected:
    FilterContainer& placeFilter(juce::Rectangle<int> bounds = {10, 10, 380, 300})
    {
        // setPadSize then fixes the view at 352 by 240, whatever the bounds given, because
        // drawnDecibels and the pad positions below depend on that size.
        auto& filter = placePad<FilterContainer>(cp::inputFilterFrequency, cp::inputFilterResonance, bounds);
        setPadSize(*filter.view, curveWidth, curveHeight);
        return filter;
    }

    // The host keeps note-scale positions to 0.001: the nearest frequency it can hold, settled.
    float settleFrequencyNear(float frequency)
    {
        auto& host = hostParameterAt(*processor, cp::inputFilterFrequency);
        // Round-trips through the host's normalised scale to get the value it can actually store,
        // so tests compare against that value and not the requested one.
        const float held = host.convertFrom0to1(host.convertTo0to1(frequency));
        settleAt(cp::inputFilterFrequency, held);
        return held;
    }

    juce::String readoutAfterPaint(FilterView& view)
    {
        // Paints first, because the readout text is checked as it stands after a paint.
        snapshotOf(view);
        return view.readout->getText();
    }
};

TEST_F(FilterContainerTest, PadEdgesAndMiddleGiveTheRangeEndsAndTheGeometricMiddle)
{
    settleFrequencyNear(400.0f);
    settleAt(cp::inputFilterResonance, -3.0f);
    auto& filter = placeFilter();
    auto& pad = *filter.view;

    struct Case
    {
        const char* where;
        juce::Point<int> from;
        juce::Point<int> to;
        float frequency;
        float resonance;
    };
    // The left edge gives the lowest frequency and the top gives the highest resonance. The middle
    // gives sqrt(20 x 20000) = 632.456 Hz at 0 dB, and drags past an edge clamp to that edge's
    // end.
    const Case cases[] = {
        {"click at the top-left corner", {0, 0}, {0, 0}, 20.0f, 24.0f},
        {"click in the middle", {176, 120}, {176, 120}, 632.456f, 0.0f},
        {"drag past the bottom-right corner", {176, 120}, {curveWidth + 30, curveHeight + 30}, 20000.0f, -24.0f},
        {"drag to the right edge, half way down", {10, 10}, {curveWidth, 120}, 20000.0f, 0.0f},
        {"drag past the left edge", {100, 100}, {-30, 0}, 20.0f, 24.0f},
    };
    for (const auto& c : cases)
    {
        // The same from and to means a click; otherwise a drag that is released at to.
        if (c.from == c.to)
            mouse.click(pad, c.from);
        else
            mouse.drag(pad, c.from, c.to);
        // The pad holds where it was let go.
        EXPECT_NEAR(valueAt(*processor, cp::inputFilterFrequency), c.frequency, c.frequency * 1e-4f) << c.where;
        // Frequency is checked to a relative tolerance and resonance, which spans -24 to +24 dB,
        // to an absolute one.
        EXPECT_NEAR(valueAt(*processor, cp::inputFilterResonance), c.resonance, 1e-4f) << c.where;
    }
}

TEST_F(FilterContainerTest, PadFollowsAnotherThreadsHostValuesInPitchWithoutJumping)
{
    auto& filter = placeFilter();
    auto& pad = *filter.view;
    mouse.drag(pad, {10, 10}, {88, 60});
    // What the pad wrote, read back through the host's note scale at the next tick, is where
    // the mouse let go.
    filter.update();
    // Pad coordinates are normalised: x 0.25 is 88 of 352 pixels, and y 0.75 is 60 of 240 pixels
    // down, so y grows upward.
    EXPECT_NEAR(pad.x, 0.25f, 1e-3f);
    EXPECT_NEAR(pad.y, 0.75f, 1e-3f);

    // 632.456 Hz is the geometric middle of 20 Hz and 20000 Hz, so on the pad's logarithmic x it
    // reads 0.5 once update() has pulled it in.
    automateFromAnotherThread(cp::inputFilterFrequency, 632.456f);
    filter.update();
    EXPECT_NEAR(pad.x, 0.5f, 1e-3f);
}

TEST_F(FilterContainerTest, ReadoutGivesWholeHertzAndHundredthsOfADecibel)
{
    FilterView view;
    // Frequency rounds to whole hertz (632.456 to 632, 19.6 to 20) and resonance to two decimals
    // (-23.996 to -24.00).
    const std::tuple<float, float, const char*> cases[] = {
        {400.0f, -3.0f, "F: 400Hz / Q: -3.00dB"},
        {632.456f, 0.0f, "F: 632Hz / Q: 0.00dB"},
        {20000.0f, 24.0f, "F: 20000Hz / Q: 24.00dB"},
        {19.6f, -23.996f, "F: 20Hz / Q: -24.00dB"},
    };
    for (const auto& [frequency, resonance, expected] : cases)
    {
        // Called on an unattached view: the text depends only on these two arguments.
        view.updateReadout(frequency, resonance);
        EXPECT_EQ(view.readout->getText(), expected);
    }
}

TEST_F(FilterContainerTest, ReadoutShowsTheHostValuesAndFollowsAnotherThreadAtTheNextTick)
{
    // The default 400 Hz as the host holds it.
    const float held = settleFrequencyNear(400.0f);
    // 400 Hz is not on the host's grid; the nearest value it keeps is about 400.894, which the
    // readout rounds to 401.
    ASSERT_NEAR(held, 400.894f, 0.01f);
    settleAt(cp::inputFilterResonance, -3.0f);
    auto& filter = placeFilter();
    auto& view = *filter.view;
    filter.update();
    EXPECT_EQ(readoutAfterPaint(view), "F: 401Hz / Q: -3.00dB");

    automateFromAnotherThread(cp::inputFilterFrequency, 20000.0f);
    automateFromAnotherThread(cp::inputFilterResonance, 6.5f);
    // Everything but the tick runs, so the host holds the new values while the readout keeps its
    // old text until update().
    runEverythingButTheTick(*processor);
    EXPECT_EQ(readoutAfterPaint(view), "F: 401Hz / Q: -3.00dB");
    filter.update();
    EXPECT_EQ(readoutAfterPaint(view), "F: 20000Hz / Q: 6.50dB");
}

TEST_F(FilterContainerTest, OneDragIsOneUndoStep)
{
    const float held = settleFrequencyNear(400.0f);
    settleAt(cp::inputFilterResonance, -3.0f);
    auto& filter = placeFilter();
    mouse.drag(*filter.view, {20, 20}, {300, 200});
    EXPECT_NE(valueAt(*processor, cp::inputFilterFrequency), held);
    EXPECT_NE(valueAt(*processor, cp::inputFilterResonance), -3.0f);

    // recordUndoStep must find the drag's change. One undo then restores both parameters, and
    // canUndo being false shows that the drag made a single step.
    ASSERT_TRUE(recordUndoStep(processor->parameters));
    processor->undoManager.undo();
    EXPECT_FLOAT_EQ(valueAt(*processor, cp::inputFilterFrequency), held);
    EXPECT_NEAR(valueAt(*processor, cp::inputFilterResonance), -3.0f, 1e-4f);
    EXPECT_FALSE(processor->undoManager.canUndo());
}

TEST_F(FilterContainerTest, RightPressOffersFrequencyAndResonance)
{
    auto& filter = placeFilter();
    mouse.click(*filter.view, {30, 30}, juce::ModifierKeys::rightButtonModifier);
    ASSERT_EQ(delegate.requests.size(), 1u);
    // One request holding both entries, frequency first and then resonance.
    ASSERT_EQ(delegate.requests[0].size(), 2u);
    const auto* list = processor->kernel->getParameterList();
    EXPECT_EQ(delegate.requests[0][0].title, "INPUT FILTER FREQUENCY");
    EXPECT_EQ(delegate.requests[0][0].parameter, list->parameterAt(cp::inputFilterFrequency));
    EXPECT_EQ(delegate.requests[0][1].title, "INPUT FILTER RESONANCE");
    EXPECT_EQ(delegate.requests[0][1].parameter, list->parameterAt(cp::inputFilterResonance));
}

TEST_F(FilterContainerTest, CurveFollowsTheEngineDesignOfEachType)
{
    auto& view = *placeFilter().view;
    const float h = curveHeight;

    struct Probe
    {
        float frequency;
        float decibels;
        float tolerance;
    };
    struct Case
    {
        const char* what;
        int type;
        int stages;
        float frequency;
        float resonance;
        std::vector<Probe> probes;
        bool closesThroughTheMiddle;
    };
    // 12 Hz is column 0 and 12000 Hz is about column 318.9. 192 Hz is three octaves below the 1536
    // Hz corner, so 12 dB per octave gives about -36 dB there.
    const Case cases[] = {
        // The shelf's gain at DC, nothing at the top.
        {"low shelf +12 dB", lowShelf, 1, 400.0f, 12.0f, {{12.0f, 12.0f, 0.1f}, {12000.0f, 0.0f, 0.05f}}, true},
        {"low shelf -9 dB", lowShelf, 1, 400.0f, -9.0f, {{12.0f, -9.0f, 0.1f}, {12000.0f, 0.0f, 0.05f}}, true},
        {"two sections double it", lowShelf, 2, 400.0f, 6.0f, {{12.0f, 12.0f, 0.1f}}, true},
        // Butterworth: -3 dB at the corner, 12 dB per octave below it.
        {"high-pass", highPass, 1, 1536.0f, -3.0103f,
         {{1536.0f, -3.01f, 0.05f}, {192.0f, -36.1f, 0.3f}, {12000.0f, 0.0f, 0.1f}}, true},
        {"low-pass", lowPass, 1, 1536.0f, -3.0103f, {{12.0f, 0.0f, 0.01f}, {1536.0f, -3.01f, 0.05f}}, false},
        // Never above +24 dB.
        {"clamped resonance", highPass, 1, 1536.0f, 40.0f, {{1536.0f, 24.0f, 0.01f}}, true},
    };
    for (const auto& c : cases)
    {
        view.setFilterType(c.type);
        // Sections stack in decibels: two +6 dB low-shelf sections read +12 dB at 12 Hz.
        view.stages = c.stages;
        const auto points = pointsOf(view.buildResponsePath(c.frequency, c.resonance));
        // A start point, one point for each of the 352 columns, and the closing corner make
        // curveWidth + 2.
        ASSERT_GE(points.size(), static_cast<std::size_t>(curveWidth + 2)) << c.what;
        EXPECT_EQ(points.front(), juce::Point<float>(0.0f, h)) << c.what;
        for (const auto& probe : c.probes)
            EXPECT_NEAR(drawnDecibels(points, probe.frequency), probe.decibels, probe.tolerance)
                << c.what << " at " << probe.frequency << " Hz";

        const auto end = points.back();
        const auto beforeEnd = points[points.size() - 2];
        EXPECT_EQ(end, juce::Point<float>(curveWidth, h)) << c.what;
        // Types flagged to close through the middle step to half height at the right edge before
        // the bottom corner; the low-pass goes from its last column, x 351, straight to the
        // corner.
        if (c.closesThroughTheMiddle)
            EXPECT_EQ(beforeEnd, juce::Point<float>(curveWidth, h / 2.0f)) << c.what;
        else
            EXPECT_EQ(beforeEnd.x, curveWidth - 1.0f) << c.what;
    }
}

TEST_F(FilterContainerTest, ChangingTheTypeRedrawsTheCurveAtTheNextTick)
{
    settleFrequencyNear(1000.0f);
    settleAt(cp::inputFilterResonance, 12.0f);
    auto& filter = placeFilter();
    auto& view = *filter.view;
    // Low in the bottom-left corner: filled under a low shelf's boost, empty under a high-pass.
    const auto bottomLeftAlpha = [&view] { return snapshotOf(view).getPixelAt(6, curveHeight - 6).getAlpha(); };

    // A +12 dB low shelf at 1000 Hz fills the bottom-left corner, and a high-pass at the same
    // settings leaves it empty.
    view.setFilterType(lowShelf);
    filter.update();
    EXPECT_GT(bottomLeftAlpha(), 0);

    view.setFilterType(highPass);
    // setFilterType alone does not redraw: the old fill stays until update().
    EXPECT_GT(bottomLeftAlpha(), 0);
    filter.update();
    EXPECT_EQ(bottomLeftAlpha(), 0);
}

TEST_F(FilterContainerTest, FilterWithoutResonanceParameterIsReportedAndHarmless)
{
    // No resonance parameter: the container must report this and leave the host alone when
    // dragged.
    auto& filter = place(std::make_unique<FilterContainer>(entryAt(*processor, cp::inputFilterFrequency), nullptr,
                                                           "Filter"),
                         {10, 10, 380, 300});
    EXPECT_FALSE(filter.hasBothParameters());
    const float before = valueAt(*processor, cp::inputFilterFrequency);
    mouse.drag(*filter.view, {10, 10}, {200, 100});
    // The drag writes nothing, not even the frequency it does have.
    EXPECT_FLOAT_EQ(valueAt(*processor, cp::inputFilterFrequency), before);
    filter.update();
    // It still paints a valid image, and its readout stays empty.
    const auto image = snapshotOf(filter);
    EXPECT_TRUE(image.isValid());
    EXPECT_TRUE(filter.view->readout->getText().isEmpty());
}

TEST_F(FilterContainerTest, ScreenshotsOfTheChorusFilterPad)
{
    settleAt(cp::inputFilterResonance, 6.0f);
    // Each pass places an undimmed and a dimmed pad side by side, writes one screenshot of the
    // whole window, and then clears the containers before the next type.
    for (const auto& [type, frequency, name] : {std::tuple{lowShelf, 400.0f, "filter-pad-lowshelf"},
                                                std::tuple{highPass, 2000.0f, "filter-pad-highpass"}})
    {
        settleFrequencyNear(frequency);
        auto& filter = place(std::make_unique<FilterContainer>(
                                 entryAt(*processor, cp::inputFilterFrequency),
                                 dynamic_cast<Parameter*>(entryAt(*processor, cp::inputFilterResonance)), "Filter"),
                             {20, 20, 300, 220});
        filter.setColour(inputGreen);
        filter.view->setFilterType(type);
        auto& dimmed = place(std::make_unique<FilterContainer>(
                                 entryAt(*processor, cp::inputFilterFrequency),
                                 dynamic_cast<Parameter*>(entryAt(*processor, cp::inputFilterResonance)), "Filter"),
                             {360, 20, 300, 220});
        dimmed.setColour(inputGreen);
        dimmed.view->setFilterType(type);
        dimmed.setDimmed(true);
        dimmed.refreshTitleColour();
        filter.update();
        dimmed.update();

        const auto image = window.createComponentSnapshot(window.getLocalBounds(), true, 1.0f);
        const auto file = writeScreenshot(image, name);
        EXPECT_TRUE(file.existsAsFile()) << name;
        // The curve's fill, strongest where it is drawn undimmed.
        EXPECT_NEAR(largestAlphaOf(snapshotOf(*filter.view), inputGreen), 0x66, 1) << name;
        EXPECT_NEAR(largestAlphaOf(snapshotOf(*dimmed.view), inputGreen), 0x66, 1) << name;
        // Removes this pass's pair so that the next type's pads are not placed over them.
        containers.clear();
    }
}
} // namespace
