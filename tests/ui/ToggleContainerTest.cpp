/*
 * Tests the toggle-like containers: on/off toggles, radio groups, bit-flag groups, on/off groups
 * and a push button. Most tests run on a chorus processor's parameters, and the bit-flag test uses
 * a separate flags processor. Host changes made from another thread must show only when update()
 * runs. Left clicks write plain values that form one undo step, and right clicks only ask the
 * delegate for the control editor. The tests also pin how each container lays out, captions and
 * dims its buttons.
 */
#include "BoundControls.h"
#include "FlagsProcessor.h"
#include "engine/parameters/ChorusParameterList.h"
#include "ui/framework/containers/BitFlagsContainer.h"
#include "ui/framework/containers/BitFlagsGroupContainer.h"
#include "ui/framework/containers/OnOffContainer.h"
#include "ui/framework/containers/OnOffGroupContainer.h"
#include "ui/framework/containers/RadioContainer.h"
#include "ui/framework/containers/SimpleButtonContainer.h"

#include <gtest/gtest.h>

namespace
{
using namespace ui_test;
namespace cp = ChorusParameter;

// Fixture helpers place a link toggle on equalDepths and a two-option radio on inputFilterType,
// each at default bounds that a test may override.
class ToggleContainerTest : public BoundControlsTest
{
protected:
    // The title is empty and both captions are "=", so the sign shows whether on or off. Asked for
    // the editor, the toggle falls back to the parameter's identifier as its title.
    OnOffContainer& placeLinkToggle(juce::Rectangle<int> bounds = {10, 10, 90, 100})
    {
        return place(std::make_unique<OnOffContainer>(entryAt(*processor, cp::equalDepths), "",
                                                      std::vector<std::string>{"=", "="}),
                     bounds);
    }

    // Option order sets the index: lowshelf is 0 and hipass is 1.
    RadioContainer& placeFilterType(juce::Rectangle<int> bounds = {10, 10, 90, 120})
    {
        return place(std::make_unique<RadioContainer>(entryAt(*processor, cp::inputFilterType), "Filter Type",
                                                      std::vector<std::string>{"lowshelf", "hipass"}),
                     bounds);
    }
};

TEST_F(ToggleContainerTest, HostChangeFromAnotherThreadShowsAtTheNextTickNotBefore)
{
    // The value is set before placing, so the toggle starts off.
    automate(*processor, cp::equalDepths, 0.0f);
    auto& toggle = placeLinkToggle();
    toggle.update();
    ASSERT_FALSE(toggle.button->getToggleState());

    automateFromAnotherThread(cp::equalDepths, 1.0f);
    // Pending work runs except the tick, so the button must still show off until update() is
    // called.
    runEverythingButTheTick(*processor);
    EXPECT_FALSE(toggle.button->getToggleState());
    toggle.update();
    EXPECT_TRUE(toggle.button->getToggleState());
}

TEST_F(ToggleContainerTest, ClickFlipsTheHostParameterAsOneUndoStep)
{
    settleAt(cp::equalDepths, 0.0f);
    auto& toggle = placeLinkToggle();
    toggle.update();
    // The events are cleared so the counts below cover only the click.
    hostEvents.events.clear();

    mouse.clickCentre(*toggle.button);
    EXPECT_FLOAT_EQ(valueAt(*processor, cp::equalDepths), 1.0f);
    // Plain values, no gestures.
    EXPECT_EQ(countHostEvents("begin", hostIndex(cp::equalDepths)), 0);
    // A single value event for the flip from 0 to 1.
    EXPECT_EQ(countHostEvents("value", hostIndex(cp::equalDepths)), 1);
    toggle.update();
    EXPECT_TRUE(toggle.button->getToggleState());

    // The click becomes an undo step only once recorded; undoing it restores 0 and leaves nothing
    // more to undo, so the click was exactly one step.
    ASSERT_TRUE(recordUndoStep(processor->parameters));
    processor->undoManager.undo();
    EXPECT_FLOAT_EQ(valueAt(*processor, cp::equalDepths), 0.0f);
    EXPECT_FALSE(processor->undoManager.canUndo());
    toggle.update();
    EXPECT_FALSE(toggle.button->getToggleState());
}

TEST_F(ToggleContainerTest, LinkToggleShowsItsSignInBothStates)
{
    auto& toggle = placeLinkToggle();
    EXPECT_EQ(toggle.buttonLookAndFeel.captionFor(*toggle.button, true), "=");
    EXPECT_EQ(toggle.buttonLookAndFeel.captionFor(*toggle.button, false), "=");

    auto& plain = place(std::make_unique<OnOffContainer>(entryAt(*processor, cp::equalDepths), "Link",
                                                         std::vector<std::string>{}),
                        {100, 10, 90, 100});
    // With no captions given, the button falls back to ON and OFF.
    EXPECT_EQ(plain.buttonLookAndFeel.captionFor(*plain.button, true), "ON");
    EXPECT_EQ(plain.buttonLookAndFeel.captionFor(*plain.button, false), "OFF");
}

TEST_F(ToggleContainerTest, RightPressOfAToggleWithoutTitleOffersItsIdentifier)
{
    auto& toggle = placeLinkToggle();
    // The press lands on the container's bottom-left corner, outside the button, yet still reaches
    // the delegate.
    mouse.click(toggle, {1, toggle.getHeight() - 1}, juce::ModifierKeys::rightButtonModifier);
    ASSERT_EQ(delegate.requests.size(), 1u);
    // The untitled toggle offers its parameter's identifier in capitals.
    EXPECT_EQ(delegate.requests[0][0].title, "EQUAL DEPTHS");
    EXPECT_EQ(delegate.requests[0][0].parameter, processor->kernel->getParameterList()->parameterAt(cp::equalDepths));
}

// The right button asks for the control editor; it must leave the value alone.
TEST_F(ToggleContainerTest, RightClickOnAButtonOpensTheEditorWithoutChangingTheValue)
{
    settleAt(cp::equalDepths, 0.0f);
    settleAt(cp::inputFilterType, 0.0f);
    auto& toggle = placeLinkToggle({10, 10, 90, 100});
    auto& radio = placeFilterType({110, 10, 90, 120});
    toggle.update();
    radio.update();

    // Each case pairs a button with the parameter index its value is read from.
    const std::vector<std::pair<juce::Button*, int>> cases{{toggle.button.get(), cp::equalDepths},
                                                          {radio.buttons[1].get(), cp::inputFilterType}};
    for (const auto& [button, index] : cases)
    {
        // Cleared per case so each expects exactly its own request.
        delegate.requests.clear();
        mouse.clickCentre(*button, juce::ModifierKeys::rightButtonModifier);
        EXPECT_EQ(delegate.requests.size(), 1u) << index;
        EXPECT_FLOAT_EQ(valueAt(*processor, index), 0.0f) << index;
        EXPECT_FALSE(button->getToggleState()) << index;
    }
}

TEST_F(ToggleContainerTest, CompactToggleIsACentredThirdOfTheWidth)
{
    window.usePixelMetrics(20.0f);
    auto& toggle = placeLinkToggle({0, 0, 90, 120});
    toggle.marginLeft = toggle.marginRight = toggle.marginTop = toggle.marginBottom = false;
    toggle.compact = true;
    toggle.resized();
    // A third of the width 90 is 30, centred at x (90 - 30) / 2 = 30.
    EXPECT_EQ(toggle.button->getBounds(), juce::Rectangle<int>(30, 57, 30, 30));
}

TEST_F(ToggleContainerTest, RadioShowsAHostValueFromAnotherThreadAtTheNextTickAndClicksWriteTheIndex)
{
    automate(*processor, cp::inputFilterType, 0.0f);
    auto& radio = placeFilterType();
    ASSERT_EQ(radio.buttons.size(), 2u);
    EXPECT_EQ(radio.buttons[1]->getButtonText(), "hipass");

    automateFromAnotherThread(cp::inputFilterType, 1.0f);
    runEverythingButTheTick(*processor);
    EXPECT_FALSE(radio.buttons[1]->getToggleState());
    radio.update();
    EXPECT_TRUE(radio.buttons[1]->getToggleState());
    EXPECT_FALSE(radio.buttons[0]->getToggleState());

    // The value starts at 1, so clicking button 0 is a real change to index 0.
    settleAt(cp::inputFilterType, 1.0f);
    mouse.clickCentre(*radio.buttons[0]);
    EXPECT_FLOAT_EQ(valueAt(*processor, cp::inputFilterType), 0.0f);
    radio.update();
    EXPECT_TRUE(radio.buttons[0]->getToggleState());
    EXPECT_FALSE(radio.buttons[1]->getToggleState());

    ASSERT_TRUE(recordUndoStep(processor->parameters));
    processor->undoManager.undo();
    EXPECT_FLOAT_EQ(valueAt(*processor, cp::inputFilterType), 1.0f);
}

TEST_F(ToggleContainerTest, ProportionalRadioDividesTheRangeEvenly)
{
    auto& radio = place(std::make_unique<RadioContainer>(entryAt(*processor, cp::stereoWidth), "Width",
                                                         std::vector<std::string>{"A", "B", "C"}),
                        {10, 10, 90, 150});
    // Proportional mode spreads the options over the range: with three buttons, values 0, 0.5 and
    // 1 select buttons 0, 1 and 2, and a click writes the matching value back.
    radio.proportional = true;
    for (const auto& [value, button] : {std::pair{0.0f, 0}, std::pair{0.5f, 1}, std::pair{1.0f, 2}})
    {
        automate(*processor, cp::stereoWidth, value);
        radio.update();
        EXPECT_TRUE(radio.buttons[static_cast<std::size_t>(button)]->getToggleState()) << value;
    }
    mouse.clickCentre(*radio.buttons[1]);
    EXPECT_FLOAT_EQ(valueAt(*processor, cp::stereoWidth), 0.5f);
}

TEST_F(ToggleContainerTest, RadioLaysItsButtonsOutStackedOrSideBySide)
{
    window.usePixelMetrics(20.0f, 2.0f, 4.0f);
    auto& radio = placeFilterType({0, 0, 100, 120});
    // Title 24, margins 2 and 4, gap 2.
    EXPECT_EQ(radio.buttons[0]->getBounds(), juce::Rectangle<int>(2, 28, 96, 43));
    EXPECT_EQ(radio.buttons[1]->getBounds(), juce::Rectangle<int>(2, 73, 96, 43));
    radio.horizontal = true;
    radio.resized();
    // Side by side, each button is (96 - 2) / 2 = 47 wide, the second at 2 + 47 + 2 = 51, and each
    // takes the full 120 - 28 - 4 = 88 height.
    EXPECT_EQ(radio.buttons[0]->getBounds(), juce::Rectangle<int>(2, 28, 47, 88));
    EXPECT_EQ(radio.buttons[1]->getBounds(), juce::Rectangle<int>(51, 28, 47, 88));
}

// The caption depends only on the position: 0, 1 and 2 give A, B and C; the other two arguments
// are ignored.
std::string letterFor(int position, float, int)
{
    return std::string(1, static_cast<char>('A' + position));
}

TEST_F(ToggleContainerTest, RadioWithoutOptionsTakesItsCaptionsFromTheTextFunction)
{
    ParameterRangeTemplate range;
    range.minimum = 0.0f;
    range.maximum = 2.0f;
    range.unit = 1;
    range.flags = 2;
    range.textFunction = letterFor;
    Parameter lettered(0, "Letter", range, 0.0f);
    // With no options, the buttons are built from the range 0 to 2 through the text function,
    // giving three, the last captioned C.
    RadioContainer radio(&lettered, "Letter", {});
    ASSERT_EQ(radio.buttons.size(), 3u);
    EXPECT_EQ(radio.buttons[2]->getButtonText(), "C");

    // stereoWidth with no options yields no buttons at all.
    RadioContainer none(processor->kernel->getParameterList()->parameterAt(cp::stereoWidth), "Width", {});
    EXPECT_TRUE(none.buttons.empty());
}

// This test builds its own flags processor, window and mouse instead of using the fixture.
TEST(BitFlagsGroupContainerTest, OneToggleForEachBitAndClicksSetTheirBit)
{
    FlagsProcessor flagsProcessor;
    auto flags = makeFlagsParameter();
    EditorWindow window(400, 300);
    Mouse mouse(window);
    BitFlagsGroupContainer group(&flags, "Flags", {"A", "B", "C"});
    // The group is attached to the flags state, which becomes its hostParameter as checked below.
    group.attach(flagsProcessor.state);
    window.addAndMakeVisible(group);
    group.setBounds(0, 0, 200, 150);

    ASSERT_EQ(group.children.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(dynamic_cast<BitFlagsContainer&>(*group.children[i]).bitMask, 1 << i);
    EXPECT_EQ(group.hostParameter, flagsProcessor.state.getParameter("Flags"));

    auto& parameter = *flagsProcessor.state.getParameter("Flags");
    // 5 is binary 101, so bits 0 and 2 show on and bit 1 off.
    parameter.setValueNotifyingHost(parameter.convertTo0to1(5.0f));
    group.update();
    auto buttonOf = [&](std::size_t i) { return dynamic_cast<OnOffContainer&>(*group.children[i]).button.get(); };
    EXPECT_TRUE(buttonOf(0)->getToggleState());
    EXPECT_FALSE(buttonOf(1)->getToggleState());
    EXPECT_TRUE(buttonOf(2)->getToggleState());

    // Clicking bit 1 sets it, 5 | 2 = 7; clicking bit 0 then clears it, 7 without 1 = 6.
    mouse.clickCentre(*buttonOf(1));
    EXPECT_FLOAT_EQ(parameter.convertFrom0to1(parameter.getValue()), 7.0f);
    mouse.clickCentre(*buttonOf(0));
    EXPECT_FLOAT_EQ(parameter.convertFrom0to1(parameter.getValue()), 6.0f);
}

TEST_F(ToggleContainerTest, GroupOfThreeInTwoColumnsGivesTheThirdAWholeRow)
{
    auto* list = processor->kernel->getParameterList();
    // Three toggles get only two captions; the third falls back to an on text of ON, as checked
    // below.
    auto& group = place(std::make_unique<OnOffGroupContainer>(
                            std::vector<Parameter*>{list->parameterAt(cp::equalDepths),
                                                    list->parameterAt(cp::inputFilterType),
                                                    list->parameterAt(cp::delayLineCount)},
                            "Group", std::vector<std::string>{"one", "two"}),
                        {0, 0, 200, 150});
    ASSERT_EQ(group.children.size(), 3u);
    const auto first = group.children[0]->getBounds();
    const auto second = group.children[1]->getBounds();
    const auto third = group.children[2]->getBounds();
    // The first two share a row, and the third takes a whole row from the first's left edge to the
    // second's right edge.
    EXPECT_EQ(first.getY(), second.getY());
    EXPECT_GT(second.getX(), first.getRight());
    EXPECT_GT(third.getY(), first.getBottom());
    EXPECT_EQ(third.getX(), first.getX());
    EXPECT_EQ(third.getRight(), second.getRight());
    EXPECT_FALSE(group.children[0]->showTitle);
    EXPECT_FALSE(group.children[2]->titleLabel->isVisible());
    EXPECT_EQ(dynamic_cast<OnOffContainer&>(*group.children[2]).buttonLookAndFeel.onText, "ON");

    // Lowering visibleCount and re-laying out hides the third, and the second keeps the first's
    // width.
    group.visibleCount = 2;
    group.resized();
    EXPECT_FALSE(group.children[2]->isVisible());
    EXPECT_EQ(group.children[1]->getBounds().getWidth(), first.getWidth());
}

// Records every container whose button was clicked, in order.
class RecordingButtonDelegate : public SimpleButtonContainerDelegate
{
public:
    void simpleButtonClicked(SimpleButtonContainer& container) override { clicked.push_back(&container); }
    std::vector<SimpleButtonContainer*> clicked;
};

TEST_F(ToggleContainerTest, PushButtonReportsClicksAndKeepsItsTitleAsGiven)
{
    RecordingButtonDelegate buttonDelegate;
    auto& push = place(std::make_unique<SimpleButtonContainer>(entryAt(*processor, cp::feedback), "Reset"),
                       {10, 10, 90, 40});
    push.buttonDelegate = &buttonDelegate;
    EXPECT_EQ(push.button->getButtonText(), "Reset");
    EXPECT_FALSE(push.titleLabel->isVisible());
    // A snapshot of all values shows the push button changes no parameter.
    const auto before = processor_test::allValues(*processor);

    mouse.clickCentre(*push.button);
    ASSERT_EQ(buttonDelegate.clicked.size(), 1u);
    EXPECT_EQ(buttonDelegate.clicked[0], &push);
    EXPECT_EQ(processor_test::allValues(*processor), before);
}

TEST_F(ToggleContainerTest, DimmingReachesTheButtonsAndTheTitle)
{
    auto& radio = placeFilterType();
    radio.setColour(juce::Colour(0xff54bd61));
    radio.setDimmed(true);
    // The colour and the dimmed state reach the buttons' look and feel, and the title is marked
    // for repainting.
    EXPECT_EQ(radio.buttonLookAndFeel.accentColour, juce::Colour(0xff54bd61));
    EXPECT_TRUE(radio.buttonLookAndFeel.dimmed);
    EXPECT_TRUE(radio.titleDirty);
}
} // namespace
