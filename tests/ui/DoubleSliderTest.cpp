#include "ViewTestSupport.h"
#include "engine/parameters/ParameterUnits.h"
#include "ui/framework/containers/DoubleSliderContainer.h"
#include "ui/framework/design/ContainerKind.h"
#include "ui/views/DoubleSliderView.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

namespace
{
using namespace ui_test;
using gallery::editorEntry;
using gallery::rangedParameter;

class DoubleSliderTest : public MadeUpEffectTest
{
protected:
    DoubleSliderTest()
        : MadeUpEffectTest({rangedParameter("BandLow", 20.0f, 20000.0f, 100.0f, ParameterUnit::hertz),
                            rangedParameter("BandHigh", 20.0f, 20000.0f, 1000.0f, ParameterUnit::hertz),
                            editorEntry("Display", {0.0f})})
    {
    }

    // 400 pixels of bar: the container's margins are 2 pixels left and right.
    DoubleSliderContainer& placeSlider(std::vector<float> values = {})
    {
        auto& slider = place<DoubleSliderContainer>(ContainerKind::doubleSlider, "BandLow", {"BandHigh"},
                                                    {10, 10, 404, 60}, std::move(values));
        slider.resized();
        return slider;
    }

    DoubleSliderView& viewOf(DoubleSliderContainer& slider) { return *slider.view; }

    juce::Point<int> at(DoubleSliderContainer& slider, float position)
    {
        return {juce::roundToInt(position * static_cast<float>(slider.view->getWidth())), slider.view->getHeight() / 2};
    }

    // The handles as the tick shows them, and then everything posted meanwhile delivered.
    void settle(DoubleSliderContainer& slider)
    {
        slider.update();
        ASSERT_TRUE(flushPostedMessages());
    }
};

// Each handle stands at its frequency's place on the note scale of its own range, from the start.
TEST_F(DoubleSliderTest, HandlesStandAtTheNoteScalePlacesOfTheirValues)
{
    auto& view = viewOf(placeSlider());
    ASSERT_EQ(view.getWidth(), 400);
    EXPECT_NEAR(view.lowPosition, 0.2330f, 1e-4f);
    EXPECT_NEAR(view.highPosition, 0.5663f, 1e-4f);

    struct Case
    {
        float frequency;
        float position;
    };
    const ParameterRangeCopy range{20.0f, 20000.0f, "Any"};
    for (const auto& c :
         {Case{200.0f, 1.0f / 3.0f}, Case{2000.0f, 2.0f / 3.0f}, Case{20.0f, 0.0f}, Case{20000.0f, 1.0f}})
        EXPECT_NEAR(DoubleSliderView::positionFromFrequency(c.frequency, range), c.position, 1e-3f) << c.frequency;
    // A range without width puts everything at its start instead of no number.
    EXPECT_EQ(DoubleSliderView::positionFromFrequency(500.0f, {440.0f, 440.0f, "Flat"}), 0.0f);
}

TEST_F(DoubleSliderTest, HostChangesMoveTheHandlesAtTheNextTick)
{
    auto& slider = placeSlider();
    processor->automate("BandHigh", 2000.0f);
    EXPECT_NEAR(slider.view->highPosition, 0.5663f, 1e-4f);
    slider.update();
    EXPECT_NEAR(slider.view->highPosition, 2.0f / 3.0f, 1e-4f);
}

// A press in the middle region, away from both handles, moves the band as a whole; each handle
// stops at the bar's end.
TEST_F(DoubleSliderTest, MiddleDragMovesBothHandlesTogether)
{
    auto& slider = placeSlider();
    auto& view = *slider.view;
    const float low = view.lowPosition;
    const float high = view.highPosition;

    mouse.drag(view, at(slider, 0.4f), at(slider, 0.5f));
    EXPECT_NEAR(view.lowPosition, low + 0.1f, 0.003f);
    EXPECT_NEAR(view.highPosition, high + 0.1f, 0.003f);
    settle(slider);
    EXPECT_NEAR(processor->valueOf("BandLow"), 20.0f * std::pow(1000.0f, view.lowPosition), 1.0f);
    EXPECT_GT(processor->valueOf("BandHigh"), 1900.0f);

    // The high handle stops at the end; the low one goes the whole way.
    const float lowBefore = view.lowPosition;
    mouse.drag(view, at(slider, 0.5f), at(slider, 0.9f));
    EXPECT_FLOAT_EQ(view.highPosition, 1.0f);
    EXPECT_NEAR(view.lowPosition, lowBefore + 0.4f, 0.003f);
    settle(slider);
    EXPECT_NEAR(processor->valueOf("BandHigh"), 20000.0f, 0.1f);
}

TEST_F(DoubleSliderTest, APressNearAHandleGrabsThatHandleOnly)
{
    auto& slider = placeSlider();
    auto& view = *slider.view;
    const float high = view.highPosition;

    // Inside the band but within 5 % of the low handle.
    mouse.drag(view, at(slider, view.lowPosition + 0.03f), at(slider, 0.1f));
    EXPECT_NEAR(view.lowPosition, 0.1f, 0.003f);
    EXPECT_FLOAT_EQ(view.highPosition, high);
    settle(slider);
    EXPECT_NEAR(view.lowPosition, 0.1f, 0.003f);
    EXPECT_FLOAT_EQ(view.highPosition, high);
}

// With both handles in one place, a press anywhere takes the high handle.
TEST_F(DoubleSliderTest, HandlesOnTopOfEachOtherGiveTheHighHandle)
{
    processor->automate("BandLow", 1000.0f);
    auto& slider = placeSlider();
    auto& view = *slider.view;
    ASSERT_FLOAT_EQ(view.lowPosition, view.highPosition);

    for (const float press : {0.2f, 0.5663f, 0.9f})
    {
        mouse.press(view, at(slider, press), juce::ModifierKeys::leftButtonModifier);
        EXPECT_EQ(view.dragMode, DoubleSliderView::dragHigh) << press;
        mouse.release(view, at(slider, 0.5663f));
    }
}

// One drag of the band is one undo step for both parameters.
TEST_F(DoubleSliderTest, ADragIsOneUndoStep)
{
    auto& slider = placeSlider();
    mouse.drag(*slider.view, at(slider, 0.4f), at(slider, 0.45f));
    EXPECT_EQ(countHostEvents("begin", "BandLow"), 1);
    EXPECT_EQ(countHostEvents("end", "BandHigh"), 1);
    ASSERT_TRUE(processor->undoManager.canUndo());
    processor->undoManager.undo();
    EXPECT_FALSE(processor->undoManager.canUndo());
    EXPECT_NEAR(processor->valueOf("BandLow"), 100.0f, 0.01f);
    EXPECT_NEAR(processor->valueOf("BandHigh"), 1000.0f, 0.01f);
}

TEST_F(DoubleSliderTest, TextsShowWholeHertz)
{
    processor->automate("BandLow", 999.6f);
    auto& slider = placeSlider();
    snapshotOf(*slider.view);
    EXPECT_EQ(slider.view->leftLabel.getText(), "1000 Hz");
    EXPECT_EQ(slider.view->rightLabel.getText(), "1000 Hz");
}

TEST_F(DoubleSliderTest, RightClickOffersBothParametersLowFirst)
{
    auto& slider = placeSlider();
    mouse.click(*slider.view, {200, 20}, juce::ModifierKeys::rightButtonModifier);
    ASSERT_EQ(delegate.requests.size(), 1u);
    const auto& entries = delegate.requests.front();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].title, "BAND LOW");
    EXPECT_EQ(entries[0].parameter, entry("BandLow"));
    EXPECT_EQ(entries[1].title, "BAND HIGH");
    EXPECT_EQ(entries[1].parameter, entry("BandHigh"));
    // The right click moved nothing.
    EXPECT_FLOAT_EQ(processor->valueOf("BandLow"), 100.0f);
    EXPECT_EQ(countHostEvents("value", "BandLow"), 0);
}

// The description's values, read as ARGB colours, replace the region colours from the left.
TEST_F(DoubleSliderTest, DescriptionValuesAreRegionColours)
{
    const auto green = std::bit_cast<float>(0xff102030u);
    auto& slider = placeSlider({green});
    EXPECT_EQ(slider.view->regionColours[0], juce::Colour(0xff102030));
    EXPECT_EQ(slider.view->regionColours[1], juce::Colour(0xff00b8f8));
    EXPECT_EQ(slider.view->regionColours[2], juce::Colour(0xffff6759));
}

// A high edge that is no host parameter: the low handle still works and nothing reads the
// missing parameter.
TEST_F(DoubleSliderTest, AMissingHighParameterLeavesTheLowHandleWorking)
{
    auto& slider = place<DoubleSliderContainer>(ContainerKind::doubleSlider, "BandLow", {"Display"}, {10, 10, 404, 60});
    auto& view = *slider.view;
    EXPECT_EQ(view.highHostParameter, nullptr);
    // Nearer the high handle, which stands at 0: its writes go nowhere.
    mouse.drag(view, at(slider, 0.02f), at(slider, 0.05f));
    mouse.drag(view, at(slider, view.lowPosition), at(slider, 0.5f));
    snapshotOf(view);
    EXPECT_EQ(view.rightLabel.getText(), "");
    settle(slider);
    EXPECT_NEAR(view.lowPosition, 0.5f, 0.003f);
    mouse.click(view, {200, 20}, juce::ModifierKeys::rightButtonModifier);
    ASSERT_EQ(delegate.requests.size(), 1u);
    EXPECT_EQ(delegate.requests.front().size(), 1u);
}
} // namespace
