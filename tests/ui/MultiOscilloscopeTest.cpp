/*
 * Tests for the multi-curve oscilloscope container bound to a real chorus processor's parameters.
 * The fixture places the container at 300×160 and keeps a reference to its curves component. It
 * pauses that component, so frames do not advance unless a test resumes it. ChorusOscilloscopeFeed
 * copies the parameter values into the atomic fields of the curves, and several tests set those
 * fields directly instead. The tests then check drawn pixel colours, path points from curvePath,
 * repaint flags, margins and the pause/resume clock.
 */
#include "BoundControls.h"
#include "PathElements.h"
#include "Screenshots.h"
#include "engine/parameters/ChorusParameterList.h"
#include "ui/chorus/ChorusOscilloscopeFeed.h"
#include "ui/framework/containers/MultiOscilloscopeContainer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace ui_test;
namespace cp = ChorusParameter;

// One colour per delay line, indexed by line number. Only four exist.
const juce::Colour lineColour[] = {juce::Colour(0xff00b8f8), juce::Colour(0xff54bd61), juce::Colour(0xffffa600),
                                   juce::Colour(0xffff6759)};

class MultiOscilloscopeTest : public BoundControlsTest
{
protected:
    // The oscilloscope's parameter is an editor-only entry. The curves reference comes from the
    // placed container.
    MultiOscilloscopeTest()
        : oscilloscope(place(std::make_unique<MultiOscilloscopeContainer>(entryAt(*processor, cp::oscilloscope), ""),
                             {10, 10, 300, 160})),
          curves(*oscilloscope.curves)
    {
        // While paused, a frame's update does not advance elapsedMs, so snapshots taken back to
        // back show the same time.
        curves.paused = true;
    }

    // Takes a fresh snapshot on each call and counts only pixels that exactly match the colour.
    int pixelsOf(juce::Colour colour)
    {
        const auto image = snapshotOf(curves);
        return countPixels(image, [colour](juce::Colour c) { return c == colour; });
    }

    // Builds the path over the full component width and returns its points, which begin with a
    // start point and end with an end point.
    std::vector<juce::Point<float>> curve(int channel, int line)
    {
        return endPointsOf(curves.curvePath(channel, line, static_cast<float>(curves.getWidth())));
    }

    MultiOscilloscopeContainer& oscilloscope;
    MultiCurvesComponent& curves;
};

TEST_F(MultiOscilloscopeTest, ModelFollowsParameterValuesFromAnotherThread)
{
    // These values are set before the feed is built, so the checks below show that the feed copies
    // the current values when it is constructed.
    automate(*processor, cp::delayLineCount, 3.0f);
    automate(*processor, cp::equalDepths, 0.0f);
    automate(*processor, cp::modulationDepthLeft, 40.0f);
    automate(*processor, cp::modulationDepthRight, 70.0f);
    const ChorusOscilloscopeFeed feed(oscilloscope, *processor);
    EXPECT_EQ(curves.lineCount.load(), 3);
    EXPECT_FLOAT_EQ(curves.lineOffset.load(), valueAt(*processor, cp::delayLinesOffset));
    EXPECT_FLOAT_EQ(curves.stereoWidth.load(), valueAt(*processor, cp::stereoWidth));
    EXPECT_FLOAT_EQ(curves.feedback.load(), valueAt(*processor, cp::feedback));
    EXPECT_FLOAT_EQ(curves.rate.load(), valueAt(*processor, cp::modulationRate));
    EXPECT_FLOAT_EQ(curves.delayTime.load(), valueAt(*processor, cp::delayTime));
    // The depth parameters are percentages and reach the curves as fractions, so 40 becomes 0.4.
    EXPECT_FLOAT_EQ(curves.depthLeft.load(), 0.4f);
    EXPECT_FLOAT_EQ(curves.depthRight.load(), 0.7f);
    EXPECT_FALSE(curves.linkedDepths.load());

    // Each case pairs a parameter index and a value to automate with a reading of the curves in
    // that parameter's own units.
    struct Case
    {
        int index;
        float value;
        std::function<float()> shown;
    };
    const Case cases[] = {
        {cp::delayLineCount, 2.0f, [&] { return static_cast<float>(curves.lineCount.load()); }},
        {cp::delayLinesOffset, 0.25f, [&] { return curves.lineOffset.load(); }},
        {cp::stereoWidth, 0.75f, [&] { return curves.stereoWidth.load(); }},
        {cp::feedback, 0.5f, [&] { return curves.feedback.load(); }},
        {cp::modulationRate, 3.0f, [&] { return curves.rate.load(); }},
        {cp::modulationDepthLeft, 20.0f, [&] { return 100.0f * curves.depthLeft.load(); }},
        {cp::modulationDepthRight, 90.0f, [&] { return 100.0f * curves.depthRight.load(); }},
        {cp::equalDepths, 1.0f, [&] { return curves.linkedDepths.load() ? 1.0f : 0.0f; }},
        {cp::delayTime, 22.0f, [&] { return curves.delayTime.load(); }},
    };
    for (const auto& c : cases)
    {
        // No tick runs between the automation and the check, so the feed must update the curves
        // directly when the value changes.
        automateFromAnotherThread(c.index, c.value);
        // As the host parameter holds it, after its range's rounding.
        EXPECT_NEAR(c.shown(), valueAt(*processor, c.index), 1e-4f) << c.index;
        // A looser check against the requested value, which allows for the rounding of each
        // parameter's range.
        EXPECT_NEAR(c.shown(), c.value, 1e-2f) << c.index;
    }
}

TEST_F(MultiOscilloscopeTest, NewDelayTimeFromAnotherThreadRepaintsOnceAndTheSameValueNothing)
{
    const ChorusOscilloscopeFeed feed(oscilloscope, *processor);
    // An update clears the repaint flag, giving a clean starting point.
    oscilloscope.update();
    EXPECT_FALSE(oscilloscope.needsRepaint);

    // A new delay time marks the container for repaint.
    automateFromAnotherThread(cp::delayTime, 12.0f);
    EXPECT_TRUE(oscilloscope.needsRepaint);
    oscilloscope.update();
    EXPECT_FALSE(oscilloscope.needsRepaint);

    // Setting the same 12.0 again leaves the flag clear.
    oscilloscope.setDelayTime(12.0f);
    EXPECT_FALSE(oscilloscope.needsRepaint);
}

TEST_F(MultiOscilloscopeTest, OneDelayLineDrawsOnlyTheFirstColourPair)
{
    // With one line, only colour 0 and its partner colour are drawn. The partner has the same RGB
    // as tintFor(30.0f) but at full alpha.
    curves.lineCount = 1;
    EXPECT_GT(pixelsOf(lineColour[0]), 20);
    EXPECT_GT(pixelsOf(juce::Colour(0, 131, 177)), 20);
    for (int line = 1; line < 4; ++line)
        EXPECT_EQ(pixelsOf(lineColour[line]), 0) << line;

    curves.lineCount = 4;
    for (int line = 0; line < 4; ++line)
        EXPECT_GT(pixelsOf(lineColour[line]), 0) << line;
}

// Seven lines and three channels still draw colour 3, so the line count beyond four does not break
// drawing.
TEST_F(MultiOscilloscopeTest, MoreLinesThanColoursDrawTheFourThereAre)
{
    curves.lineCount = 7;
    curves.channelCount = 3;
    EXPECT_GT(pixelsOf(lineColour[3]), 0);
}

// Time, width and offset are all zero and the depths are unlinked at 0.4 and 1.0, so the two
// channels differ only in amplitude.
TEST_F(MultiOscilloscopeTest, CurvesSpanTwoPeriodsScaledByTheirDepth)
{
    curves.linkedDepths = false;
    curves.depthLeft = 0.4f;
    curves.depthRight = 1.0f;
    curves.elapsedMs = 0.0f;
    curves.stereoWidth = 0.0f;
    curves.lineOffset = 0.0f;
    const float half = curves.halfHeight;
    const auto left = curve(0, 0);
    const auto right = curve(1, 0);
    // Start point, 71 points, end point.
    ASSERT_EQ(left.size(), 73u);
    expectPoint(left.front(), {0.0f, half});
    expectPoint(left.back(), {static_cast<float>(curves.getWidth()), half});
    // Crests a quarter period in (k = 8.75 of 70 per two periods).
    EXPECT_NEAR(left[10].y, half + std::sin(9.0f * 4.0f * 3.1415927f / 70.0f) * half * 0.4f, 1e-3f);
    EXPECT_NEAR(right[10].y, half + std::sin(9.0f * 4.0f * 3.1415927f / 70.0f) * half * 1.0f, 1e-3f);

    // Linked depths make both channels use one depth, so their paths match point for point.
    curves.linkedDepths = true;
    expectPoints(curve(0, 0), curve(1, 0));
}

TEST_F(MultiOscilloscopeTest, OffsetAndWidthSpreadThePhases)
{
    curves.elapsedMs = 0.0f;
    curves.lineOffset = 0.0f;
    curves.stereoWidth = 0.0f;
    curves.linkedDepths = true;
    expectPoints(curve(0, 3), curve(0, 0));

    // A width of 1 puts the right curves half a period behind the left ones.
    curves.stereoWidth = 1.0f;
    const auto left = curve(0, 0);
    const auto right = curve(1, 0);
    const float half = curves.halfHeight;
    // The loop skips the fixed start and end points and checks that the right curve mirrors the
    // left one about the centre line.
    for (std::size_t i = 1; i + 1 < left.size(); ++i)
        EXPECT_NEAR(right[i].y - half, -(left[i].y - half), 1e-2f) << i;
}

// The first frame of a shape is drawn directly, the next ones come from the cached strips: both
// show the same picture, up to the anti-aliasing of a picture an eighth of a pixel away.
TEST_F(MultiOscilloscopeTest, FramesFromStripsLookLikeTheDrawnPicture)
{
    // The same comparison is made at zero time, at 900 ms and at a large elapsed time.
    for (const float elapsed : {0.0f, 900.0f, 123456.0f})
    {
        curves.elapsedMs = elapsed;
        // Changing the feedback makes a new shape, so the first snapshot is drawn directly and the
        // second comes from the strips.
        curves.feedback = curves.feedback + 0.01f;
        const auto drawn = snapshotOf(curves);
        const auto fromStrips = snapshotOf(curves);
        int differing = 0;
        for (int y = 0; y < drawn.getHeight(); ++y)
            for (int x = 0; x < drawn.getWidth(); ++x)
            {
                const auto a = drawn.getPixelAt(x, y);
                const auto b = fromStrips.getPixelAt(x, y);
                // A pixel counts as differing when its largest channel difference exceeds 64.
                // Fewer than 1% of the pixels may differ.
                const int difference = std::max({std::abs(a.getRed() - b.getRed()), std::abs(a.getGreen() - b.getGreen()),
                                                 std::abs(a.getBlue() - b.getBlue())});
                differing += difference > 64 ? 1 : 0;
            }
        EXPECT_LT(differing, drawn.getWidth() * drawn.getHeight() / 100) << elapsed;
        // Both pictures are saved for each time, named by the time in whole milliseconds.
        writeScreenshot(drawn, "oscilloscope-drawn-" + juce::String(static_cast<int>(elapsed)));
        writeScreenshot(fromStrips, "oscilloscope-strips-" + juce::String(static_cast<int>(elapsed)));
    }
}

TEST_F(MultiOscilloscopeTest, ClicksStopAndResumeTheMovement)
{
    // The animation's time comes from a clock the test moves; frames come from the editor's tick,
    // as the container's update.
    juce::uint32 now = 100000;
    // The component reads its time from this lambda, so advancing now moves the animation clock.
    curves.millisecondCounter = [&now] { return now; };
    // Paused: the frame takes the clock's time and moves nothing.
    oscilloscope.update();
    // The reference time is taken after the paused update has synchronised with the clock.
    const float start = curves.elapsedMs;
    curves.paused = false;
    now += 40;
    oscilloscope.update();
    ASSERT_FLOAT_EQ(curves.elapsedMs, start + 40.0f);

    // A left click on the curves pauses them. The 1500 ms that follow leave elapsedMs unchanged.
    mouse.clickCentre(curves);
    EXPECT_TRUE(curves.paused);
    now += 1500;
    oscilloscope.update();
    EXPECT_FLOAT_EQ(curves.elapsedMs, start + 40.0f);

    // Resuming adds only the next 16 ms, giving 40 + 16 = 56 rather than 1556.
    mouse.clickCentre(curves);
    EXPECT_FALSE(curves.paused);
    now += 16;
    oscilloscope.update();
    // From where it stopped, not by the time it stood still.
    EXPECT_FLOAT_EQ(curves.elapsedMs, start + 56.0f);
}

// Its entry is editor-only: the control editor would get nothing it could set.
TEST_F(MultiOscilloscopeTest, RightClickOpensNoControlEditor)
{
    // The entry exists, so the empty request list comes from the container declining the request.
    ASSERT_NE(oscilloscope.parameter, nullptr);
    mouse.clickCentre(curves, juce::ModifierKeys::rightButtonModifier);
    // This point lies in the container's margin, outside the curves component.
    mouse.click(oscilloscope, {2, 2}, juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE(delegate.requests.empty());
}

TEST_F(MultiOscilloscopeTest, TintPalesAsTheDelayShortens)
{
    // The alpha stays at 13 while the RGB moves towards paler values as the delay goes from 30 to
    // 15 to 1.
    EXPECT_EQ(MultiCurvesComponent::tintFor(30.0f), juce::Colour::fromRGBA(0, 131, 177, 13));
    EXPECT_EQ(MultiCurvesComponent::tintFor(15.0f), juce::Colour::fromRGBA(153, 205, 223, 13));
    EXPECT_EQ(MultiCurvesComponent::tintFor(1.0f), juce::Colour::fromRGBA(189, 223, 235, 13));
}

TEST_F(MultiOscilloscopeTest, PictureSitsInsideTheMargins)
{
    const float left = oscilloscope.getMarginLeft();
    const float top = oscilloscope.getMarginTop();
    // The layout depends on the top margin being exactly twice the left margin.
    ASSERT_FLOAT_EQ(top, 2.0f * left);
    // The top margin, not the right one, comes off the width.
    EXPECT_EQ(curves.getBounds(), juce::Rectangle<int>(static_cast<int>(left), static_cast<int>(top),
                                                       static_cast<int>(300.0f - (top + left)),
                                                       static_cast<int>(160.0f - 2.0f * top)));
    EXPECT_TRUE(oscilloscope.hasLiveValues);
    // The width is split into 70 steps, which gives the 71 samples between the start and end
    // points.
    EXPECT_FLOAT_EQ(curves.xStep, static_cast<float>(curves.getWidth()) / 70.0f);
}
} // namespace
