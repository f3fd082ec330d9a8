/*
 * Tests for the knob, slider and waveform-knob containers, each placed in a window by the
 * BoundControlsTest fixture and bound to one chorus parameter. Each test drives the container with
 * simulated mouse input or with host automation from another thread. It then checks the parameter
 * value, the host gesture events, the undo history, the editor delegate's requests, or the layout
 * and look-and-feel state. Asynchronous effects on the slider are awaited with pumpUntil rather
 * than read at once.
 */
#include "BoundControls.h"
#include "engine/parameters/ChorusParameterList.h"
#include "ui/framework/containers/KnobContainer.h"
#include "ui/framework/containers/SliderContainer.h"
#include "ui/framework/containers/WaveformKnobContainer.h"

#include <gtest/gtest.h>

namespace
{
using namespace ui_test;
namespace cp = ChorusParameter;

class SliderContainerTest : public BoundControlsTest
{
protected:
    // Builds a KnobContainer for the entry at the given index with no extras and places it, by
    // default at 10, 10 with size 90 x 100.
    KnobContainer& placeKnob(int index, const char* title, juce::Rectangle<int> bounds = {10, 10, 90, 100})
    {
        return place(std::make_unique<KnobContainer>(entryAt(*processor, index), title, std::vector<std::string>{}),
                     bounds);
    }

    // Metrics that make a 24-pixel title and margins of 2 and 4.
    void useRoundMetrics()
    {
        window.usePixelMetrics(20.0f, 2.0f, 1.0f);
    }
};

TEST_F(SliderContainerTest, HostAutomationFromAnotherThreadMovesTheKnob)
{
    auto& knob = placeKnob(cp::delayTime, "Time");
    automateFromAnotherThread(cp::delayTime, 25.0f);
    // Automation set from another thread reaches the slider only once the message loop runs, so
    // the test pumps until it reads 25 instead of checking at once.
    EXPECT_TRUE(pumpUntil([&] { return knob.slider->getValue() == 25.0; }));
}

TEST_F(SliderContainerTest, DragIsOneHostGestureAndOneUndoStep)
{
    auto& knob = placeKnob(cp::delayTime, "Time");
    const float before = valueAt(*processor, cp::delayTime);
    const auto centre = knob.slider->getLocalBounds().getCentre();

    // A 40-pixel upward drag must raise delay time by more than 1, and must give exactly one begin
    // and one end event with several value events in between.
    mouse.drag(*knob.slider, centre, centre.translated(0, -40));

    const float after = valueAt(*processor, cp::delayTime);
    EXPECT_GT(after, before + 1.0f);
    EXPECT_EQ(countHostEvents("begin", hostIndex(cp::delayTime)), 1);
    EXPECT_EQ(countHostEvents("end", hostIndex(cp::delayTime)), 1);
    EXPECT_GT(countHostEvents("value", hostIndex(cp::delayTime)), 1);

    // The drag has to leave a recordable step, so that one undo brings back the start value and
    // leaves nothing more to undo.
    ASSERT_TRUE(recordUndoStep(processor->parameters));
    processor->undoManager.undo();
    EXPECT_NEAR(valueAt(*processor, cp::delayTime), before, 1e-4f);
    EXPECT_FALSE(processor->undoManager.canUndo());
    // The slider follows the undone value asynchronously, hence the pump with a tolerance of 1e-4.
    EXPECT_TRUE(pumpUntil([&] { return std::abs(knob.slider->getValue() - static_cast<double>(before)) < 1e-4; }));
}

TEST_F(SliderContainerTest, RightPressesNeverMoveTheSliderEvenAfterADrag)
{
    auto& slider = place(std::make_unique<SliderContainer>(entryAt(*processor, cp::dryWet), "Dry/Wet",
                                                           std::vector<std::string>{}),
                         {10, 10, 60, 200});
    const auto centre = slider.slider->getLocalBounds().getCentre();
    mouse.drag(*slider.slider, centre, centre.translated(0, -30));
    const float afterLeftDrag = valueAt(*processor, cp::dryWet);
    // Clearing the events recorded during the left drag lets the check below see only what the
    // right press produces.
    hostEvents.events.clear();

    const auto right = juce::ModifierKeys::rightButtonModifier;
    // A right press, a 40-pixel move down and a release must leave the value as it was and send no
    // host events. The one delegate request comes from the press itself.
    mouse.press(*slider.slider, centre, right);
    mouse.moveTo(*slider.slider, centre.translated(0, 40), right);
    mouse.release(*slider.slider, centre.translated(0, 40));

    EXPECT_FLOAT_EQ(valueAt(*processor, cp::dryWet), afterLeftDrag);
    EXPECT_TRUE(hostEvents.events.empty());
    EXPECT_EQ(delegate.requests.size(), 1u);
}

TEST_F(SliderContainerTest, RightPressReachesTheEditorOnceFromTheSliderOrTheContainer)
{
    auto& knob = placeKnob(cp::delayTime, "Time");
    // The request must name this exact parameter object from the kernel's list.
    auto* delayTime = processor->kernel->getParameterList()->parameterAt(cp::delayTime);

    mouse.clickCentre(*knob.slider, juce::ModifierKeys::rightButtonModifier);
    ASSERT_EQ(delegate.requests.size(), 1u);
    ASSERT_EQ(delegate.requests[0].size(), 1u);
    // The title given as "Time" reaches the request upper-cased.
    EXPECT_EQ(delegate.requests[0][0].title, "TIME");
    EXPECT_EQ(delegate.requests[0][0].parameter, delayTime);
    EXPECT_FALSE(delegate.requests[0][0].hasCustomRange);

    // A spot of the container that no child covers.
    const juce::Point<int> bareCorner(1, knob.getHeight() - 1);
    // The point one pixel in from the bottom-left corner hits the container itself. A right click
    // there tests the container's own handling rather than the slider's.
    ASSERT_EQ(knob.getComponentAt(bareCorner), &knob);
    mouse.click(knob, bareCorner, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ(delegate.requests.size(), 2u);

    // Left clicks on the slider or on the bare corner must not add requests, so the count stays at
    // 2.
    mouse.clickCentre(*knob.slider);
    mouse.click(knob, bareCorner);
    EXPECT_EQ(delegate.requests.size(), 2u);
}

TEST_F(SliderContainerTest, ControlWithoutHostParameterMovesButChangesNothing)
{
    // The oscilloscope's entry exists for the editor only.
    auto& knob = placeKnob(cp::oscilloscope, "");
    const auto before = processor_test::allValues(*processor);
    const auto centre = knob.slider->getLocalBounds().getCentre();
    const double start = knob.slider->getValue();
    mouse.drag(*knob.slider, centre, centre.translated(0, -40));

    // No attachment is made for an entry without a host parameter. The slider still moves locally,
    // while every processor value stays as it was.
    EXPECT_EQ(knob.attachment, nullptr);
    EXPECT_NE(knob.slider->getValue(), start);
    EXPECT_EQ(processor_test::allValues(*processor), before);
}

TEST_F(SliderContainerTest, ChorusParametersPublishNoLiveValues)
{
    // Each of these chorus parameters yields a knob with hasLiveValues false.
    for (int index : {cp::dryWet, cp::inputGain, cp::delayTime, cp::feedback, cp::modulationRate})
        EXPECT_FALSE(placeKnob(index, "K").hasLiveValues) << index;
}

TEST_F(SliderContainerTest, KnobAndNarrowSliderLayouts)
{
    useRoundMetrics();
    auto& knob = placeKnob(cp::delayTime, "Time", {0, 0, 100, 120});
    // With these metrics the title is 24 high, its font 0.8 × 24 = 19.2, and the knob fills the
    // rest: 120 − 24 = 96 from y 24.
    EXPECT_FLOAT_EQ(knob.getTitleHeight(), 24.0f);
    EXPECT_EQ(knob.titleLabel->getBounds(), juce::Rectangle<int>(0, 0, 100, 24));
    EXPECT_FLOAT_EQ(knob.titleLabel->getFont().getHeight(), 0.8f * 24.0f);
    EXPECT_EQ(knob.slider->getBounds(), juce::Rectangle<int>(0, 24, 100, 96));

    auto& slider = place(std::make_unique<SliderContainer>(entryAt(*processor, cp::dryWet), "Dry/Wet",
                                                           std::vector<std::string>{}),
                         {100, 0, 100, 120});
    // The slider container insets its slider by the margins: x 2 and width 100 − 2 × 2 = 96, y 24
    // + 4 = 28 and height 120 − 28 − 4 = 88.
    EXPECT_EQ(slider.slider->getBounds(), juce::Rectangle<int>(2, 28, 96, 88));
    slider.narrow = true;
    slider.resized();
    // Narrow keeps the vertical placement but centres a width of 78: (100 − 78) / 2 = 11.
    EXPECT_EQ(slider.slider->getBounds(), juce::Rectangle<int>(11, 28, 78, 88));
}

TEST_F(SliderContainerTest, ColourAndDimmingReachTheLookAndFeelAndTheTitle)
{
    auto& knob = placeKnob(cp::delayTime, "Time");
    knob.setColour(juce::Colour(0xff54bd61));
    EXPECT_EQ(knob.lookAndFeel.accentColour, juce::Colour(0xff54bd61));

    // Dimming marks the title dirty until refreshTitleColour applies the new text colour;
    // undimming and refreshing restores the other colour.
    knob.setDimmed(true);
    EXPECT_TRUE(knob.lookAndFeel.dimmed);
    EXPECT_TRUE(knob.titleDirty);
    knob.refreshTitleColour();
    EXPECT_FALSE(knob.titleDirty);
    EXPECT_EQ(knob.titleLabel->findColour(juce::Label::textColourId), juce::Colour(0x66ffffff));

    knob.setDimmed(false);
    knob.refreshTitleColour();
    EXPECT_EQ(knob.titleLabel->findColour(juce::Label::textColourId), juce::Colour(0xffffffff));
}

TEST_F(SliderContainerTest, IndicatorLampFadesAfterATrigger)
{
    auto knob = std::make_unique<KnobContainer>(entryAt(*processor, cp::delayTime), "Time",
                                                std::vector<std::string>{});
    // The oscilloscope entry acts as the indicator parameter. Placing the knob then gives it an
    // indicator value and makes it report live values.
    knob->indicatorParameter = dynamic_cast<ParameterUI*>(entryAt(*processor, cp::oscilloscope));
    ASSERT_NE(knob->indicatorParameter, nullptr);
    auto& placed = place(std::move(knob), {10, 10, 90, 100});
    ASSERT_NE(placed.indicatorValue, nullptr);
    EXPECT_TRUE(placed.hasLiveValues);

    *placed.indicatorValue = 1.0f;
    std::vector<float> levels;
    for (int tick = 0; tick < 12; ++tick)
    {
        placed.update();
        levels.push_back(placed.indicatorLevel);
    }
    EXPECT_FLOAT_EQ(*placed.indicatorValue, 0.0f);
    const float expected[] = {1.0f, 0.96f, 0.8898f, 0.775f, 0.608f, 0.395f};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_NEAR(levels[i], expected[i], 2e-3f) << i;
    EXPECT_FLOAT_EQ(levels.back(), 0.0f);
    for (std::size_t i = 1; i < levels.size(); ++i)
        EXPECT_LE(levels[i], levels[i - 1]);

    // A new trigger lights it fully again.
    *placed.indicatorValue = 0.7f;
    placed.update();
    // A new trigger sets the level straight to the trigger's own value, 0.7, not to 1.
    EXPECT_FLOAT_EQ(placed.indicatorLevel, 0.7f);
}

TEST_F(SliderContainerTest, WaveformKnobShowsItsPictureInsteadOfTheValue)
{
    auto& knob = place(std::make_unique<WaveformKnobContainer>(entryAt(*processor, cp::stereoWidth), "Shape",
                                                               std::vector<std::string>{"waveform|sin|saw"}),
                       {10, 10, 90, 100});
    // The single extra string becomes the icon name that the look and feel draws in place of the
    // value text.
    EXPECT_TRUE(knob.lookAndFeel.showIcon);
    EXPECT_EQ(knob.lookAndFeel.iconName, "waveform|sin|saw");
    EXPECT_EQ(knob.slider->getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    // Painting builds the icon path that the next check reads.
    snapshotOf(knob);
    EXPECT_FALSE(knob.lookAndFeel.getIconPath().isEmpty());
}
} // namespace
