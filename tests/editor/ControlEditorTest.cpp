/*
 * Tests ControlEditorOverlay against a ChorusProcessor's parameters, opening it on one or two
 * entries built by entryFor. The tests then read, or type into, the first panel's value box, unit
 * label and buttons. Applying text or resetting sets the host parameter inside one gesture and
 * hides the overlay. ParameterEvents counts the value changes and the gesture begins and ends. The
 * last tests check the pixel numbers of the content rectangle and of a panel.
 */
#include "EditorTestSupport.h"
#include "editor/ControlEditorOverlay.h"
#include "engine/parameters/ChorusParameterList.h"
#include "engine/parameters/Parameter.h"

#include <gtest/gtest.h>

#include <locale>

namespace
{
using namespace editor_test;
namespace cp = ChorusParameter;

class ControlEditorTest : public testing::Test
{
protected:
    // Pairs the host-side parameter at index with an entry titled by the kernel parameter's id and
    // with the processor's parameter state.
    EditedControlEntry entryFor(int index)
    {
        auto* parameter = processor.kernel->getParameterList()->parameterAt(index);
        return {&ui_test::hostParameterAt(processor, index), ControlEditorEntry(juce::String(parameter->id), parameter),
                &processor.parameters};
    }

    // Opens the overlay on one parameter and types the text into its value box.
    void type(int index, const juce::String& text)
    {
        overlay.open({entryFor(index)});
        overlay.panels[0]->valueBox.setText(text);
        overlay.panels[0]->applyText();
    }

    ChorusProcessor processor;
    ControlEditorOverlay overlay;
};

TEST_F(ControlEditorTest, ShowsValueAndUnitOfTheParameter)
{
    struct Case
    {
        int index;
        float value;
        const char* text; // null: not checked (the host's rounded positions move the value)
        const char* unit;
    };
    // Each case automates the value, opens the overlay again and reads what the first panel shows.
    for (const auto& c : {Case{cp::delayTime, 15.0f, "15", "ms"}, Case{cp::modulationRate, 4.0f, nullptr, "Hz"},
                          Case{cp::dryWet, 50.0f, "50", "%"}})
    {
        ui_test::automate(processor, c.index, c.value);
        overlay.open({entryFor(c.index)});
        if (c.text != nullptr)
        {
            EXPECT_EQ(overlay.panels[0]->valueBox.getText(), c.text) << c.index;
        }
        EXPECT_EQ(overlay.panels[0]->unitLabel.getText(), c.unit) << c.index;
        EXPECT_TRUE(overlay.isVisible());
    }
}

TEST_F(ControlEditorTest, TypedValueIsSetWithOneNotificationAndTheSameValueSendsNothing)
{
    ParameterEvents events(ui_test::hostParameterAt(processor, cp::delayTime));
    type(cp::delayTime, "20");
    EXPECT_FLOAT_EQ(processor.getParameterValue(cp::delayTime), 20.0f);
    EXPECT_EQ(events.values.load(), 1);
    EXPECT_EQ(events.begins.load(), 1);
    EXPECT_EQ(events.ends.load(), 1);
    EXPECT_FALSE(overlay.isVisible());

    // The same value, and a value beyond the end that the end already holds: no empty gesture.
    type(cp::delayTime, "20");
    // delayTime ends at 30. Typing 45 lands on 30, which the parameter already holds, so every
    // count stays at two.
    type(cp::delayTime, "30");
    type(cp::delayTime, "45");
    EXPECT_FLOAT_EQ(processor.getParameterValue(cp::delayTime), 30.0f);
    EXPECT_EQ(events.values.load(), 2);
    EXPECT_EQ(events.begins.load(), 2);
    EXPECT_EQ(events.ends.load(), 2);
    EXPECT_FALSE(overlay.isVisible());
}

TEST_F(ControlEditorTest, TextThatIsNoNumberLeavesTheValueAlone)
{
    ui_test::automate(processor, cp::dryWet, 40.0f);
    // None of these starts with a number, including the one whose digits follow a percent sign.
    // Spaces around a number and a trailing unit are accepted, as " 12.5 %" shows.
    for (const char* text : {"abc", "", "  ", "%12"})
    {
        type(cp::dryWet, text);
        EXPECT_FLOAT_EQ(processor.getParameterValue(cp::dryWet), 40.0f) << text;
    }
    type(cp::dryWet, " 12.5 %");
    EXPECT_FLOAT_EQ(processor.getParameterValue(cp::dryWet), 12.5f);
}

// A host that runs with a decimal comma must not turn "12.5" into 12 or show "12,5".
TEST_F(ControlEditorTest, NumbersUseTheDecimalPointInACommaLocale)
{
    struct CommaDecimal : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
    };
    // std::locale takes ownership of the facet. Both results are read first and the previous
    // global locale is restored before any check, so later tests run under it.
    const auto previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    type(cp::dryWet, "12.5");
    const float typed = processor.getParameterValue(cp::dryWet);
    ui_test::automate(processor, cp::delayTime, 12.5f);
    overlay.open({entryFor(cp::delayTime)});
    const auto shown = overlay.panels[0]->valueBox.getText();
    std::locale::global(previous);
    EXPECT_FLOAT_EQ(typed, 12.5f);
    EXPECT_EQ(shown, "12.5");
}

TEST_F(ControlEditorTest, ResetSetsTheDefaultOrTheEntrysOwnDefault)
{
    ui_test::automate(processor, cp::delayTime, 30.0f);
    overlay.open({entryFor(cp::delayTime)});
    // A JUCE button's triggerClick is delivered asynchronously, so the message loop is pumped
    // until the overlay hides. 15 ms is the delayTime default.
    overlay.panels[0]->resetButton.triggerClick();
    ASSERT_TRUE(pumpUntil([this] { return !overlay.isVisible(); }));
    EXPECT_FLOAT_EQ(processor.getParameterValue(cp::delayTime), 15.0f);

    // A custom range over the parameter's own: its default is set as it stands.
    auto custom = entryFor(cp::dryWet);
    // Default 0.5 on a 0 to 1 range with unit "x". The test expects dryWet itself to become 0.5.
    custom.entry = ControlEditorEntry("MIX", custom.entry.parameter, 0.5f, "x", 0.0f, 1.0f, nullptr, nullptr);
    overlay.open({custom});
    overlay.panels[0]->resetToDefault();
    EXPECT_FLOAT_EQ(processor.getParameterValue(cp::dryWet), 0.5f);
}

TEST_F(ControlEditorTest, CustomRangeWithEqualEndsNeverDividesByZero)
{
    ui_test::automate(processor, cp::dryWet, 40.0f);
    auto custom = entryFor(cp::dryWet);
    custom.entry = ControlEditorEntry("MIX", custom.entry.parameter, 0.0f, {}, 3.0f, 3.0f, nullptr, nullptr);
    overlay.open({custom});
    // A range whose ends are both 3 shows 3, and applying 7 leaves dryWet at 0 instead of dividing
    // by the zero span.
    EXPECT_EQ(overlay.panels[0]->valueBox.getText(), "3");
    overlay.panels[0]->valueBox.setText("7");
    overlay.panels[0]->applyText();
    EXPECT_FLOAT_EQ(processor.getParameterValue(cp::dryWet), 0.0f);
}

TEST_F(ControlEditorTest, OneEntryShowsOnePanelAndTwoShowTwoSideBySide)
{
    // Sized before open, so the content rectangle comes from 1000 by 300: 1000 - 2 x 400 = 200
    // wide and 300 - 2 x 105 = 90 high.
    overlay.setSize(1000, 300);
    overlay.open({entryFor(cp::delayTime)});
    // a = int(-0.35 x 300) = -105; b = int(-0.4 x 1000) = -400.
    EXPECT_EQ(overlay.getContentRectangle(), juce::Rectangle<int>(400, 105, 200, 90));
    EXPECT_EQ(overlay.panels[0]->getBounds(), juce::Rectangle<int>(400, 105, 200, 90));
    EXPECT_TRUE(overlay.panels[0]->isVisible());
    EXPECT_FALSE(overlay.panels[1]->isVisible());

    // With two entries the side inset drops to 200, and the remaining 600 pixels are split into
    // two panels of 300.
    overlay.open({entryFor(cp::modulationDepthLeft), entryFor(cp::modulationDepthRight)});
    // b = int(-0.2 x 1000) = -200.
    EXPECT_EQ(overlay.getContentRectangle(), juce::Rectangle<int>(200, 105, 600, 90));
    EXPECT_EQ(overlay.panels[0]->getBounds(), juce::Rectangle<int>(200, 105, 300, 90));
    EXPECT_EQ(overlay.panels[1]->getBounds(), juce::Rectangle<int>(500, 105, 300, 90));
    EXPECT_TRUE(overlay.panels[1]->isVisible());
    // The title is the parameter id that entryFor passes.
    EXPECT_EQ(overlay.panels[1]->titleLabel.getText(), "ModulationDepthRight");

    // Panel layout at W = 300, H = 90.
    const auto& panel = *overlay.panels[0];
    // A 30-pixel title sits on top. The row of value, unit and OK starts at 34 and reset at 64,
    // all with 4-pixel margins: 146 + 46 + 92 plus four gaps of 4 make 300.
    EXPECT_EQ(panel.titleLabel.getBounds(), juce::Rectangle<int>(0, 0, 300, 30));
    EXPECT_EQ(panel.valueBox.getBounds(), juce::Rectangle<int>(4, 34, 146, 22));
    EXPECT_EQ(panel.unitLabel.getBounds(), juce::Rectangle<int>(154, 34, 46, 22));
    EXPECT_EQ(panel.okButton.getBounds(), juce::Rectangle<int>(204, 34, 92, 22));
    EXPECT_EQ(panel.resetButton.getBounds(), juce::Rectangle<int>(4, 64, 292, 22));
}

TEST_F(ControlEditorTest, NoEntriesOpenNothing)
{
    // open returns false for an empty list and leaves the overlay hidden.
    EXPECT_FALSE(overlay.open({}));
    EXPECT_FALSE(overlay.isVisible());
}
} // namespace
