#include "PadTestSupport.h"
#include "Screenshots.h"
#include "engine/parameters/ChorusParameterList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using namespace ui_test;
namespace cp = ChorusParameter;
using PlainPad = XYControlContainer<XYControlView>;

// A pad event delivered straight to a component, for pads the real mouse cannot reach.
juce::MouseEvent pressOn(juce::Component& component, juce::Point<float> position)
{
    const auto now = juce::Time::getCurrentTime();
    return {juce::Desktop::getInstance().getMainMouseSource(),
            position,
            juce::ModifierKeys::leftButtonModifier,
            juce::MouseInputSource::defaultPressure,
            0.0f,
            0.0f,
            0.0f,
            0.0f,
            &component,
            &component,
            now,
            position,
            now,
            1,
            false};
}

class XYControlTest : public PadTest
{
protected:
    // X: delay time 1..30 ms, Y: feedback 0..0.98, both linear.
    PlainPad& placeDelayPad()
    {
        auto& pad = placePad<PlainPad>(cp::delayTime, cp::feedback);
        setPadSize(*pad.view, 200, 160);
        return pad;
    }
};

TEST_F(XYControlTest, PressAndDragSetBothParametersClampedToThePad)
{
    settleAt(cp::delayTime, 15.0f);
    settleAt(cp::feedback, 0.3f);
    auto& container = placeDelayPad();
    auto& pad = *container.view;

    struct Case
    {
        const char* where;
        juce::Point<int> point;
        float delayTime;
        float feedback;
    };
    const Case cases[] = {
        {"top-left corner: X minimum, Y maximum", {0, 0}, 1.0f, 0.98f},
        {"middle", {100, 80}, 15.5f, 0.49f},
        {"beyond the bottom-right corner", {260, 230}, 30.0f, 0.0f},
        {"beyond the top-left corner", {-40, -60}, 1.0f, 0.98f},
    };

    mouse.press(pad, cases[0].point, juce::ModifierKeys::leftButtonModifier);
    for (const auto& c : cases)
    {
        mouse.moveTo(pad, c.point, juce::ModifierKeys::leftButtonModifier);
        EXPECT_NEAR(valueAt(*processor, cp::delayTime), c.delayTime, 1e-4f) << c.where;
        EXPECT_NEAR(valueAt(*processor, cp::feedback), c.feedback, 1e-4f) << c.where;
        EXPECT_TRUE(pad.dragging);
    }
    mouse.release(pad, {-40, -60});
    EXPECT_FALSE(pad.dragging);
}

TEST_F(XYControlTest, ReleaseReturnsToTheRestPositionUnlessHeld)
{
    for (const bool held : {false, true})
    {
        settleAt(cp::delayTime, 15.0f);
        settleAt(cp::feedback, 0.3f);
        auto& container = placeDelayPad();
        container.view->hold = held;
        mouse.drag(*container.view, {20, 20}, {150, 40});
        // The rest position (0, 0) is both minimums.
        EXPECT_NEAR(valueAt(*processor, cp::delayTime), held ? 22.75f : 1.0f, 1e-4f) << held;
        EXPECT_NEAR(valueAt(*processor, cp::feedback), held ? 0.735f : 0.0f, 1e-4f) << held;
        // Letting go of hold returns a held pad to rest as well.
        container.view->setHold(false);
        EXPECT_FLOAT_EQ(valueAt(*processor, cp::delayTime), 1.0f) << held;
        EXPECT_FLOAT_EQ(valueAt(*processor, cp::feedback), 0.0f) << held;
        containers.clear();
    }
}

TEST_F(XYControlTest, OneDragIsOneUndoStepWithoutGestures)
{
    settleAt(cp::delayTime, 15.0f);
    settleAt(cp::feedback, 0.3f);
    auto& container = placeDelayPad();
    hostEvents.events.clear();

    mouse.drag(*container.view, {20, 20}, {150, 40});
    EXPECT_EQ(countHostEvents("begin", hostIndex(cp::delayTime)), 0);
    EXPECT_EQ(countHostEvents("begin", hostIndex(cp::feedback)), 0);
    EXPECT_GT(countHostEvents("value", hostIndex(cp::delayTime)), 1);

    ASSERT_TRUE(recordUndoStep(processor->parameters));
    processor->undoManager.undo();
    EXPECT_NEAR(valueAt(*processor, cp::delayTime), 15.0f, 1e-4f);
    EXPECT_NEAR(valueAt(*processor, cp::feedback), 0.3f, 1e-4f);
    EXPECT_FALSE(processor->undoManager.canUndo());
}

// A written position reads back as the same position, whatever the host range's scale or steps:
// the pad never jumps away from the mouse.
TEST_F(XYControlTest, CubicAndIntegerAxesReadBackWhereTheyWereWritten)
{
    // X: modulation rate on a cubic range; Y: delay line count, an integer 1..4.
    auto& container = placePad<PlainPad>(cp::modulationRate, cp::delayLineCount);
    auto& pad = *container.view;
    setPadSize(pad, 200, 160);
    pad.hold = true;

    mouse.drag(pad, {10, 10}, at(pad, 0.5f, 0.5f));
    EXPECT_NEAR(valueAt(*processor, cp::modulationRate), valueAtPosition(cp::modulationRate, 0.5f), 1e-5f);
    // Half way up 1..4 is 2.5, which the host rounds to 2.
    EXPECT_FLOAT_EQ(valueAt(*processor, cp::delayLineCount), 2.0f);
    // The host's values come back at the next tick.
    container.update();
    EXPECT_NEAR(pad.x, 0.5f, 1e-3f);
    // The integer axis shows the step it wrote.
    EXPECT_NEAR(pad.y, 1.0f / 3.0f, 1e-3f);
}

TEST_F(XYControlTest, HostChangeFromAnotherThreadMovesThePadAtTheNextTick)
{
    settleAt(cp::feedback, 0.0f);
    auto& container = placeDelayPad();
    auto& pad = *container.view;
    container.update();
    ASSERT_FALSE(pad.needsRepaint);
    EXPECT_NEAR(pad.y, 0.0f, 1e-6f);

    automateFromAnotherThread(cp::feedback, 0.49f);
    runEverythingButTheTick(*processor);
    // Nothing moves before the tick.
    EXPECT_NEAR(pad.y, 0.0f, 1e-6f);
    EXPECT_FALSE(pad.needsRepaint);
    container.update();
    EXPECT_NEAR(pad.y, 0.5f, 1e-3f);
    EXPECT_FALSE(pad.needsRepaint);

    // Another parameter's change leaves the pad alone.
    automateFromAnotherThread(cp::dryWet, 10.0f);
    container.update();
    EXPECT_NEAR(pad.y, 0.5f, 1e-3f);
}

TEST_F(XYControlTest, RightPressOffersBothParametersAndEditsNothing)
{
    settleAt(cp::delayTime, 15.0f);
    settleAt(cp::feedback, 0.3f);
    auto& container = placeDelayPad();
    mouse.click(*container.view, {5, 5}, juce::ModifierKeys::rightButtonModifier);

    EXPECT_FLOAT_EQ(valueAt(*processor, cp::delayTime), 15.0f);
    EXPECT_FLOAT_EQ(valueAt(*processor, cp::feedback), 0.3f);
    ASSERT_EQ(delegate.requests.size(), 1u);
    ASSERT_EQ(delegate.requests[0].size(), 2u);
    const auto* list = processor->kernel->getParameterList();
    EXPECT_EQ(delegate.requests[0][0].title, "DELAY TIME");
    EXPECT_EQ(delegate.requests[0][0].parameter, list->parameterAt(cp::delayTime));
    EXPECT_EQ(delegate.requests[0][1].title, "FEEDBACK");
    EXPECT_EQ(delegate.requests[0][1].parameter, list->parameterAt(cp::feedback));
}

TEST_F(XYControlTest, PadFillsTheBodyBelowTheTitleInsideTheMargins)
{
    window.usePixelMetrics(20.0f, 3.0f, window.metrics.lineUnits);
    auto& container = placePad<PlainPad>(cp::delayTime, cp::feedback, {0, 0, 200, 150});
    // Title 24, margins 3 left and right, 6 top and bottom.
    EXPECT_EQ(container.view->getBounds(), juce::Rectangle<int>(3, 30, 194, 114));

    container.setSize(4, 20);
    EXPECT_TRUE(container.view->getBounds().isEmpty());
}

// Pads the design left incomplete, or without area: no throw, no edit, nothing drawn but the
// frame.
TEST_F(XYControlTest, IncompleteOrEmptyPadsEditNothing)
{
    settleAt(cp::delayTime, 15.0f);
    settleAt(cp::feedback, 0.3f);
    auto* oscilloscope = entryAt(*processor, cp::oscilloscope);
    auto* feedback = dynamic_cast<Parameter*>(entryAt(*processor, cp::feedback));

    struct Case
    {
        const char* what;
        ParameterBase* x;
        Parameter* y;
        juce::Rectangle<int> bounds;
        bool complete;
        std::size_t offered;
    };
    const Case cases[] = {
        {"no Y parameter", entryAt(*processor, cp::delayTime), nullptr, {10, 10, 200, 160}, false, 1},
        {"an X entry without range", oscilloscope, feedback, {10, 10, 200, 160}, false, 1},
        {"no area", entryAt(*processor, cp::delayTime), feedback, {10, 10, 0, 0}, true, 2},
    };
    for (const auto& c : cases)
    {
        auto& container = place(std::make_unique<PlainPad>(c.x, c.y, "Pad"), c.bounds);
        auto& pad = *container.view;
        EXPECT_EQ(container.hasBothParameters(), c.complete) << c.what;

        pad.mouseDown(pressOn(pad, {0.0f, 0.0f}));
        pad.mouseDrag(pressOn(pad, {0.0f, 0.0f}));
        pad.mouseUp(pressOn(pad, {0.0f, 0.0f}));
        EXPECT_FLOAT_EQ(valueAt(*processor, cp::delayTime), 15.0f) << c.what;
        EXPECT_FLOAT_EQ(valueAt(*processor, cp::feedback), 0.3f) << c.what;
        EXPECT_TRUE(std::isfinite(pad.x) && std::isfinite(pad.y)) << c.what;

        juce::Image image(juce::Image::ARGB, 40, 40, true);
        juce::Graphics g(image);
        pad.drawOnlyWhileDragging = false;
        pad.paint(g);

        delegate.requests.clear();
        if (c.bounds.getWidth() > 0)
        {
            mouse.click(container, {1, 1}, juce::ModifierKeys::rightButtonModifier);
            ASSERT_EQ(delegate.requests.size(), 1u) << c.what;
            EXPECT_EQ(delegate.requests[0].size(), c.offered) << c.what;
        }
        containers.clear();
    }
}

TEST_F(XYControlTest, DraggedPadShowsTintAndHandleAndTheCrosshairPadItsLines)
{
    window.usePixelMetrics(20.0f, 4.0f, 2.0f);
    auto& tinted = placePad<PlainPad>(cp::delayTime, cp::feedback, {20, 20, 300, 280});
    auto& crosshair = placePad<PlainPad>(cp::modulationRate, cp::delayLineCount, {360, 20, 300, 280});
    crosshair.view->backgroundTint = false;
    crosshair.view->drawOnlyWhileDragging = false;
    crosshair.view->hold = true;
    const juce::Colour green{0xff54bd61};
    crosshair.setColour(green);
    mouse.drag(*crosshair.view, {30, 30}, at(*crosshair.view, 0.25f, 2.0f / 3.0f));

    auto& pad = *tinted.view;
    const auto held = at(pad, 0.75f, 0.25f);
    mouse.press(pad, {10, 10}, juce::ModifierKeys::leftButtonModifier);
    mouse.moveTo(pad, held, juce::ModifierKeys::leftButtonModifier);
    const auto image = window.createComponentSnapshot(window.getLocalBounds(), true, 1.0f);
    const auto padImage = snapshotOf(pad);
    mouse.release(pad, held);
    const auto released = snapshotOf(pad);

    EXPECT_TRUE(writeScreenshot(image, "xy-pads").existsAsFile());

    // Handle: an accent disc in a white ring at the mouse, 14 line widths across while the
    // mouse is over the pad.
    EXPECT_EQ(padImage.getPixelAt(held.x, held.y), UIColours::accent);
    const auto ring = padImage.getPixelAt(held.x + 13, held.y);
    EXPECT_GE(std::min({ring.getRed(), ring.getGreen(), ring.getBlue()}), 0xf0);
    EXPECT_GE(ring.getAlpha(), 0xf0);
    // Tint far from the handle: accent at 0.7 x 0.75, then white at 0.7 x 0.75 over it.
    const auto tint = padImage.getPixelAt(20, pad.getHeight() - 20);
    EXPECT_NEAR(tint.getAlpha(), 255 - (255 - 134) * (255 - 134) / 255, 2);
    // Once released, only the frame remains.
    EXPECT_EQ(released.getPixelAt(held.x, held.y).getAlpha(), 0);
    EXPECT_EQ(released.getPixelAt(pad.getWidth() / 2, 0), juce::Colour(0xffffffff));

    // The crosshair pad: lines through the handle in white at 0x4c, handle in the section colour.
    const auto cross = snapshotOf(*crosshair.view);
    // At the integer step written (2 of 1..4), a third of the way up.
    const auto handle = at(*crosshair.view, 0.25f, 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(valueAt(*processor, cp::delayLineCount), 2.0f);
    EXPECT_EQ(cross.getPixelAt(handle.x, 5).getAlpha(), 0x4c);
    EXPECT_EQ(cross.getPixelAt(crosshair.view->getWidth() - 5, handle.y).getAlpha(), 0x4c);
    EXPECT_EQ(cross.getPixelAt(handle.x + 40, handle.y + 40).getAlpha(), 0);
    EXPECT_EQ(cross.getPixelAt(handle.x, handle.y), green);
}
} // namespace
