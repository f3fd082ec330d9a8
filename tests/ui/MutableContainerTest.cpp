/*
 * Tests for MutableContainer, a panel that shows a chosen set of controls as rows with weighted
 * heights. A mode table maps the current mode to each parameter's display range, unit, value
 * conversion and the row it dims. The fixture places the panel with Mode first and Level, Tone and
 * Glide after it. placeRows installs the volume table and three rows. Parameter changes reach the
 * rows' text and dimming only on a tick. Right clicks offer a row's parameter in the mode's range,
 * or offer nothing when there are no rows or the mode has no entry.
 */
#include "ViewTestSupport.h"
#include "engine/parameters/RangeConversions.h"
#include "ui/framework/containers/MutableContainer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace ui_test;
// Kind number passed to place for each panel in this file.
constexpr int mutableKind = 23;

// All four parameters run 0..1. Level defaults to 0.2, so its row shows 2.0 dB on the table's
// 0..10 range until it changes.
std::vector<gallery::GalleryParameter> mutableParameters()
{
    using namespace gallery;
    return {
        rangedParameter("Mode", 0.0f, 1.0f, 0.0f),
        rangedParameter("Level", 0.0f, 1.0f, 0.2f),
        rangedParameter("Tone", 0.0f, 1.0f, 0.4f),
        rangedParameter("Glide", 0.0f, 1.0f, 0.6f),
    };
}

// Row 2 dims row 0 while its parameter is 0.
const MutableModeTable volumeTable{
    {"Volume",
     {
         {"Mode", {0.0f, 0.0f, 1.0f, "", nullptr, nullptr, -1}},
         {"Level", {5.0f, 0.0f, 10.0f, "dB", nullptr, nullptr, -1}},
         {"Tone", {50.0f, 0.0f, 100.0f, "%", cubicToValue, cubicToNormalised, 0}},
     }},
};

class MutableContainerTest : public MadeUpEffectTest
{
protected:
    MutableContainerTest() : MadeUpEffectTest(mutableParameters()) {}

    // The default bounds are 200×100, so the row heights below are whole pixels.
    MutableContainer& placePanel(juce::Rectangle<int> bounds = {10, 10, 200, 100})
    {
        return place<MutableContainer>(mutableKind, "Mode", {"Level", "Tone", "Glide"}, bounds);
    }

    // Three rows of weights 1, 2 and 1 from the ready controls, on the volume table.
    MutableContainer& placeRows()
    {
        auto& panel = placePanel();
        panel.modeTable = &volumeTable;
        // The weights total 4, so 100 px splits into 25, 50 and 25. Row 2 uses the third knob
        // rather than the third slider.
        panel.setRows({{panel.sliders[0].get(), 1.0f}, {panel.sliders[1].get(), 2.0f}, {panel.knobs[2].get(), 1.0f}});
        return panel;
    }

    static juce::String shownText(MutableContainer& panel, std::size_t row)
    {
        // The row text is read from the fixed text of the control's look-and-feel.
        return dynamic_cast<SliderContainer&>(*panel.rows[row].control).lookAndFeel.fixedText;
    }
};

TEST_F(MutableContainerTest, WithoutRowsItDrawsAndOffersNothing)
{
    auto& panel = placePanel();
    tick();
    // Without rows nothing is painted: no pixel has any alpha.
    EXPECT_EQ(countPixels(snapshotOf(panel), [](juce::Colour c) { return c.getAlpha() != 0; }), 0);
    mouse.click(panel, {100, 50}, juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE(delegate.requests.empty());
    EXPECT_TRUE(panel.hasLiveValues);
}

TEST_F(MutableContainerTest, RowsShareTheHeightByTheirWeights)
{
    auto& panel = placeRows();
    // Weights of 1, 2 and 1 over 100 px give tops of 0, 25 and 75.
    const int tops[] = {0, 25, 75};
    const int heights[] = {25, 50, 25};
    for (std::size_t i = 0; i < 3; ++i)
    {
        const auto bounds = panel.rows[i].control->getBounds();
        EXPECT_EQ(bounds.getY(), tops[i]) << "row " << i;
        EXPECT_EQ(bounds.getHeight(), heights[i]) << "row " << i;
        EXPECT_EQ(bounds.getWidth(), 200) << "row " << i;
        EXPECT_TRUE(panel.rows[i].control->isVisible());
    }
    // The unused third slider and the scale selector stay hidden.
    EXPECT_FALSE(panel.sliders[2]->isVisible());
    EXPECT_FALSE(panel.scaleSelector->isVisible());
}

// Each row shows its parameter in the mode's range and unit, with one decimal.
TEST_F(MutableContainerTest, RowsShowTheirValuesInTheModesRangeAndUnit)
{
    auto& panel = placeRows();
    // Level 0.5 on 0..10 gives 5.0 dB. Tone 0.5 goes through the cubic scale, 0.5³ = 0.125 of 100,
    // which gives 12.5%.
    processor->automate("Level", 0.5f);
    processor->automate("Tone", 0.5f);
    tick();
    EXPECT_EQ(shownText(panel, 1), "5.0dB");
    // 0..100 on a cubic scale: a half is an eighth.
    EXPECT_EQ(shownText(panel, 2), "12.5%");
}

// Automation only leaves the value for the timer; the row shows the latest at the next tick.
TEST_F(MutableContainerTest, ChangesFromAnotherThreadShowAtTheNextTick)
{
    auto& panel = placeRows();
    tick();
    // Three values arrive before the next tick. Only the last one, 0.3, should be shown, as 3.0
    // dB.
    for (const float level : {0.1f, 0.7f, 0.3f})
        automateFromAnotherThread("Level", level);
    // Until the tick runs, the row still shows the default 0.2 as 2.0 dB.
    runEverythingButTheTick(*processor);
    EXPECT_EQ(shownText(panel, 1), "2.0dB");
    tick();
    EXPECT_EQ(shownText(panel, 1), "3.0dB");
}

// Changes of parameters without a row, or without an entry in the mode, are dropped.
TEST_F(MutableContainerTest, ChangesBeyondTheRowsOrTheModeAreDropped)
{
    auto& panel = placePanel();
    panel.modeTable = &volumeTable;
    // With only two rows, Tone and Glide have no row, so their changes leave the row count and the
    // dimming unchanged.
    panel.setRows({{panel.sliders[0].get(), 1.0f}, {panel.sliders[1].get(), 1.0f}});
    processor->automate("Tone", 0.9f);
    processor->automate("Glide", 0.9f);
    tick();
    EXPECT_EQ(panel.rows.size(), 2u);
    EXPECT_FALSE(panel.rows[0].control->dimmed);

    // The volume table has no Pitch mode, so the Level change to 0.9 is dropped and row 1 keeps
    // showing 2.0 dB.
    panel.mode = "Pitch";
    processor->automate("Level", 0.9f);
    tick();
    EXPECT_EQ(shownText(panel, 1), "2.0dB");
}

TEST_F(MutableContainerTest, ARowDimsAnotherWhileItsParameterIsZero)
{
    auto& panel = placeRows();
    // Tone's table entry names row 0 as the row to dim, so Tone at zero dims it and any nonzero
    // value restores it.
    processor->automate("Tone", 0.0f);
    tick();
    EXPECT_TRUE(panel.rows[0].control->dimmed);
    processor->automate("Tone", 0.3f);
    tick();
    EXPECT_FALSE(panel.rows[0].control->dimmed);
}

// The panel's rows fade with it, titles included.
TEST_F(MutableContainerTest, DimmingThePanelDimsItsRows)
{
    auto& panel = placeRows();
    tick();
    // Dimming is applied to the rows on the following tick. The checks cover each row's flag and
    // its title colour.
    panel.setDimmed(true);
    tick();
    for (const auto& row : panel.rows)
    {
        EXPECT_TRUE(row.control->dimmed);
        EXPECT_EQ(row.control->titleLabel->findColour(juce::Label::textColourId), juce::Colour(0x66ffffff));
    }
}

// A right click offers the row's parameter in the mode's range, also on a row's own slider.
TEST_F(MutableContainerTest, RightClickOffersTheRowInItsModesRange)
{
    auto& panel = placeRows();
    // A right click on row 1, which is bound to Level.
    mouse.click(*panel.rows[1].control, panel.rows[1].control->getLocalBounds().getCentre(),
                juce::ModifierKeys::rightButtonModifier);
    ASSERT_EQ(delegate.requests.size(), 1u);
    ASSERT_EQ(delegate.requests.front().size(), 1u);
    const auto& offered = delegate.requests.front().front();
    EXPECT_EQ(offered.title, "Level");
    EXPECT_EQ(offered.parameter, entry("Level"));
    // Default, unit and bounds come from the table's Level entry, not from the host range.
    // Offering them leaves the host value at 0.2.
    EXPECT_TRUE(offered.hasCustomRange);
    EXPECT_EQ(offered.defaultValue, 5.0f);
    EXPECT_EQ(offered.unitText, "dB");
    EXPECT_EQ(offered.rangeStart, 0.0f);
    EXPECT_EQ(offered.rangeEnd, 10.0f);
    EXPECT_EQ(hostValue("Level"), 0.2f);

    delegate.requests.clear();
    // Under a mode missing from the table, a right click in row 2 (y 75..100) offers nothing.
    panel.mode = "Pitch";
    mouse.click(panel, {100, 90}, juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE(delegate.requests.empty());
}
} // namespace
