/*
 * Tests the curve sequencer container on a made-up effect with sixteen Level and sixteen Type
 * parameters. The tests cover layout with and without type footers, the refusal to build one from
 * too few parameters, and how a step's type picks its start and end levels. They also cover its
 * drawing, mouse edits of values and types with undo and host gestures, right-click requests,
 * group colours, the playhead, grid labels, and host changes that show only after update(). The
 * helpers place the sequencer at 324 by 208, so each of the sixteen steps is 20 pixels wide. They
 * also map a column and a level to grid coordinates for the mouse.
 */
#include "ViewTestSupport.h"
#include "ui/framework/containers/CurveSequencerContainer.h"
#include "ui/framework/design/ContainerKind.h"
#include "ui/views/CurveSequencerGrid.h"
#include "ui/views/CurveSequencerStep.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace ui_test;
using gallery::rangedParameter;
using gallery::steppedParameter;

// Inclusive range, so numbered("Level", 2, 4) gives Level2, Level3 and Level4; if first is greater
// than last, the list is empty.
std::vector<std::string> numbered(const std::string& stem, int first, int last)
{
    std::vector<std::string> ids;
    for (int i = first; i <= last; ++i)
        ids.push_back(stem + std::to_string(i));
    return ids;
}

// Levels range from 0 to 1 and start at 0.5; types are stepped from 0 to 4 and start at 0; all
// levels come before all types.
std::vector<gallery::GalleryParameter> sixteenLevelsAndTypes()
{
    std::vector<gallery::GalleryParameter> rows;
    for (const auto& id : numbered("Level", 1, 16))
        rows.push_back(rangedParameter(id, 0.0f, 1.0f, 0.5f));
    for (const auto& id : numbered("Type", 1, 16))
        rows.push_back(steppedParameter(id, 0.0f, 4.0f, 0.0f));
    return rows;
}

class CurveSequencerTest : public MadeUpEffectTest
{
protected:
    CurveSequencerTest() : MadeUpEffectTest(sixteenLevelsAndTypes()) {}

    // Level1 is passed as the main parameter, so the extras start at Level2: 15 ids without types
    // and 31 with them.
    std::vector<std::string> extras(bool withTypes)
    {
        auto ids = numbered("Level", 2, 16);
        if (withTypes)
            for (auto& id : numbered("Type", 1, 16))
                ids.push_back(id);
        return ids;
    }

    // 16 steps of 20 pixels, 200 high (the margins are 2 and 4 pixels).
    CurveSequencerContainer& placeSequencer(bool withTypes = true)
    {
        // 324 is 16 steps of 20 pixels plus a 2-pixel margin on each side; 208 is a 200-pixel grid
        // plus 4-pixel margins. Each call places a new sequencer.
        auto& sequencer = place<CurveSequencerContainer>(ContainerKind::curveSequencer, "Level1", extras(withTypes),
                                                         {0, 0, 324, 208});
        // The title is hidden and the layout rerun, so the grid gets the whole area.
        sequencer.hideTitle();
        sequencer.resized();
        return sequencer;
    }

    static CurveSequencerStep& step(CurveSequencerContainer& sequencer, int index)
    {
        return *sequencer.steps[static_cast<std::size_t>(index)];
    }

    // The middle of a column, in the grid, at a height of the curve area (0 bottom, 1 top) or in
    // the footers.
    static juce::Point<int> inCurve(CurveSequencerContainer& sequencer, int column, float level)
    {
        const auto curve = sequencer.grid->curveHeight();
        // For example, at level 0.25 with a 176-pixel curve area, the point is at (column × 20 +
        // 10, 132).
        return {column * 20 + 10, juce::roundToInt((1.0f - level) * curve)};
    }
    static juce::Point<int> inFooter(CurveSequencerContainer& sequencer, int column)
    {
        // Five pixels above the grid's bottom, which lies inside the 24-pixel footer when types
        // are shown.
        return {column * 20 + 10, sequencer.grid->getHeight() - 5};
    }
};

TEST_F(CurveSequencerTest, ThirtyTwoParametersGiveFootersSixteenNone)
{
    auto& typed = placeSequencer(true);
    ASSERT_EQ(typed.grid->getHeight(), 200);
    // 0.88 of the 200-pixel grid is the 176-pixel curve area, so the footer starts at 176 and is
    // 24 high.
    EXPECT_FLOAT_EQ(typed.curveFraction, 0.88f);
    EXPECT_EQ(step(typed, 0).footer->getY(), 176);
    EXPECT_EQ(step(typed, 0).footer->getHeight(), 24);
    EXPECT_EQ(step(typed, 15).typeParameter, entry("Type16"));

    auto& plain = placeSequencer(false);
    EXPECT_FLOAT_EQ(plain.curveFraction, 1.0f);
    EXPECT_EQ(step(plain, 0).footer->getHeight(), 0);
    EXPECT_EQ(step(plain, 0).typeParameter, nullptr);
    for (int j = 0; j < 16; ++j)
    {
        // Without footers, the steps still sit 20 pixels apart after the 2-pixel left margin.
        EXPECT_EQ(step(plain, j).getX(), 2 + 20 * j) << j;
        EXPECT_EQ(step(plain, j).getWidth(), 20) << j;
    }
}

// Fewer than sixteen parameters is a design error: no control instead of steps that read past
// the list.
TEST_F(CurveSequencerTest, FewerThanSixteenParametersBuildNothing)
{
    // Level1 and 14 extras make 15 parameters, one short, so nothing is built, and the explanation
    // says so.
    EXPECT_EQ(build(ContainerKind::curveSequencer, "Level1", numbered("Level", 2, 15)), nullptr);
    EXPECT_NE(ContainerKind::whyNothingIsBuilt(ContainerKind::curveSequencer, 14).find("fifteen"), std::string::npos);
    // Built by hand with fewer, the missing steps are unbound and draw nothing of their own.
    CurveSequencerContainer shortSequencer(dynamic_cast<Parameter*>(entry("Level1")), {}, "Short");
    shortSequencer.attach(processor->parameters);
    shortSequencer.update();
    EXPECT_EQ(shortSequencer.steps.size(), 16u);
    // The step list still has 16 entries, so only the first step is bound.
    EXPECT_EQ(shortSequencer.steps[1]->valueParameter, nullptr);
}

// A step of type 3 starts at the top, so the step before it ends there instead of at its value.
TEST_F(CurveSequencerTest, TypeThreeMakesThePreviousStepEndAtTheTop)
{
    auto& sequencer = placeSequencer();
    processor->automate("Level5", 0.3f);
    sequencer.update();
    // Step 3 ends at step 4's value; Level5 belongs to step 4 because the names are 1-based.
    EXPECT_FLOAT_EQ(step(sequencer, 3).endValue, 0.3f);

    processor->automate("Type5", 3.0f);
    sequencer.update();
    EXPECT_EQ(step(sequencer, 4).type, 3);
    EXPECT_EQ(step(sequencer, 4).footer->type, 3);
    EXPECT_FLOAT_EQ(step(sequencer, 3).endValue, 1.0f);

    // The first step's predecessor is the last.
    processor->automate("Level1", 0.7f);
    sequencer.update();
    // Step 15 ends at step 0's value, so the steps wrap around.
    EXPECT_FLOAT_EQ(step(sequencer, 15).endValue, 0.7f);
}

TEST_F(CurveSequencerTest, LevelsByCurveType)
{
    // A step with no parameters, so its fields can be set directly.
    CurveSequencerStep shown(0, nullptr, nullptr);
    shown.value = 0.2f;
    shown.endValue = 0.6f;
    struct Case
    {
        int type;
        float start, end;
    };
    // Type 0 holds its value, types 1 and 4 run to the end value, 2 rises to the top, 3 falls from
    // the top, and 7 lies outside 0 to 4 and acts like 0.
    for (const auto& c : {Case{0, 0.2f, 0.2f}, Case{1, 0.2f, 0.6f}, Case{2, 0.2f, 1.0f}, Case{3, 1.0f, 0.2f},
                          Case{4, 0.2f, 0.6f}, Case{7, 0.2f, 0.2f}})
    {
        shown.type = c.type;
        EXPECT_FLOAT_EQ(shown.startLevel(), c.start) << c.type;
        EXPECT_FLOAT_EQ(shown.endLevel(), c.end) << c.type;
    }
}

// A hold step at 0.5 is a flat line at half the curve height with the fill below it.
TEST_F(CurveSequencerTest, HoldStepDrawsAFlatLineOverItsFill)
{
    auto& sequencer = placeSequencer();
    auto& third = step(sequencer, 2);
    const auto image = snapshotOf(third);
    // Left of the value handle in the middle.
    EXPECT_GE(image.getPixelAt(3, 88).getAlpha(), 0xb0);
    EXPECT_EQ(image.getPixelAt(3, 80).getAlpha(), 0);
    // The fill below the line is partly transparent, between alpha 0x33 and 0x80.
    EXPECT_GT(image.getPixelAt(3, 120).getAlpha(), 0x33);
    EXPECT_LT(image.getPixelAt(3, 120).getAlpha(), 0x80);
}

TEST_F(CurveSequencerTest, FooterClicksCycleTheCurveTypes)
{
    auto& sequencer = placeSequencer();
    processor->automate("Type7", 2.0f);
    sequencer.update();
    std::vector<int> types;
    for (int click = 0; click < 5; ++click)
    {
        // Column 6 is step 6 and parameter Type7; the clicks go 2 → 3 → 4 → 0 → 1 → 2, wrapping
        // after type 4.
        mouse.click(*sequencer.grid, inFooter(sequencer, 6));
        types.push_back(step(sequencer, 6).type);
    }
    EXPECT_EQ(types, (std::vector<int>{3, 4, 0, 1, 2}));
    EXPECT_FLOAT_EQ(processor->valueOf("Type7"), 2.0f);
    // Each click opens its own host gesture, so there are five begin events.
    EXPECT_EQ(countHostEvents("begin", "Type7"), 5);
}

// Dragging across footers copies the pressed step's type; releasing elsewhere leaves the pressed
// step alone.
TEST_F(CurveSequencerTest, FooterDragCopiesTheType)
{
    auto& sequencer = placeSequencer();
    processor->automate("Type2", 4.0f);
    sequencer.update();
    // The drag presses on step 1, whose type is 4 from Type2, and releases on step 5.
    mouse.drag(*sequencer.grid, inFooter(sequencer, 1), inFooter(sequencer, 5));
    for (int j = 1; j <= 5; ++j)
        EXPECT_FLOAT_EQ(processor->valueOf("Type" + std::to_string(j + 1)), 4.0f) << j;
    EXPECT_FLOAT_EQ(processor->valueOf("Type7"), 0.0f);
    EXPECT_EQ(step(sequencer, 1).type, 4);
    // One drag, one undo step.
    processor->undoManager.undo();
    EXPECT_FLOAT_EQ(processor->valueOf("Type4"), 0.0f);
}

TEST_F(CurveSequencerTest, APressInTheCurveAreaSetsTheValueAtOnce)
{
    auto& sequencer = placeSequencer();
    // The press writes the value without waiting for a drag or a release.
    mouse.press(*sequencer.grid, inCurve(sequencer, 9, 0.25f), juce::ModifierKeys::leftButtonModifier);
    EXPECT_NEAR(step(sequencer, 9).value, 0.25f, 0.01f);
    EXPECT_NEAR(processor->valueOf("Level10"), 0.25f, 0.01f);
    // Dragging on draws over the next columns.
    mouse.moveTo(*sequencer.grid, inCurve(sequencer, 10, 0.75f), juce::ModifierKeys::leftButtonModifier);
    mouse.release(*sequencer.grid, inCurve(sequencer, 10, 0.75f));
    EXPECT_NEAR(processor->valueOf("Level11"), 0.75f, 0.01f);

    sequencer.grid->snapToLines = true;
    mouse.click(*sequencer.grid, inCurve(sequencer, 12, 0.70f));
    // With snapping on, 0.70 moves to 2/3, the nearest grid line.
    EXPECT_NEAR(processor->valueOf("Level13"), 2.0f / 3.0f, 1e-4f);
}

TEST_F(CurveSequencerTest, RightClickOffersTheValueOrTheType)
{
    auto& sequencer = placeSequencer();
    mouse.click(*sequencer.grid, inCurve(sequencer, 3, 0.5f), juce::ModifierKeys::rightButtonModifier);
    mouse.click(*sequencer.grid, inFooter(sequencer, 3), juce::ModifierKeys::rightButtonModifier);
    // A right click only sends a request to the delegate, one for the value and one for the type,
    // and changes no value.
    ASSERT_EQ(delegate.requests.size(), 2u);
    EXPECT_EQ(delegate.requests[0][0].parameter, entry("Level4"));
    EXPECT_EQ(delegate.requests[0][0].title, "Level4");
    EXPECT_EQ(delegate.requests[1][0].parameter, entry("Type4"));
    EXPECT_FLOAT_EQ(processor->valueOf("Level4"), 0.5f);
}

TEST_F(CurveSequencerTest, GroupColoursAlternate)
{
    auto& sequencer = placeSequencer();
    sequencer.setColour(juce::Colour(0xff00b8f8));
    for (int j = 0; j < 16; ++j)
    {
        // With no group length set, the steps alternate between the base colour and a darker
        // shade.
        const auto expected = juce::Colour(j % 2 == 0 ? 0xff00b8f8 : 0xff008dbe);
        EXPECT_EQ(step(sequencer, j).colour, expected) << j;
        EXPECT_EQ(step(sequencer, j).footer->colour, expected) << j;
    }
    // Four steps a colour.
    sequencer.groupLength = 4.0f;
    // A new group length takes effect only once the colours are applied again.
    sequencer.applyGroupColours();
    EXPECT_EQ(step(sequencer, 3).colour, juce::Colour(0xff00b8f8));
    EXPECT_EQ(step(sequencer, 4).colour, juce::Colour(0xff008dbe));
}

// The playhead's whole part picks the step, its fraction the place in it; a position that is no
// number shows nothing new.
TEST_F(CurveSequencerTest, PlayheadMarksItsStepAndPhase)
{
    auto& sequencer = placeSequencer();
    // Element 0 is the playhead position in steps and element 1 the level it shows.
    float playhead[] = {5.25f, 0.6f};
    sequencer.playheadSource = playhead;
    sequencer.update();
    EXPECT_FLOAT_EQ(step(sequencer, 5).phase, 0.25f);
    EXPECT_FLOAT_EQ(step(sequencer, 5).level, 0.6f);
    EXPECT_EQ(sequencer.currentStep, &step(sequencer, 5));

    playhead[0] = 6.5f;
    sequencer.update();
    // Leaving a step gives it a negative phase, so it no longer shows a playhead.
    EXPECT_LT(step(sequencer, 5).phase, 0.0f);
    EXPECT_FLOAT_EQ(step(sequencer, 6).phase, 0.5f);

    playhead[0] = std::numeric_limits<float>::quiet_NaN();
    sequencer.update();
    // A NaN position and a position of 16, past the last step, both leave step 6 current with its
    // phase.
    EXPECT_FLOAT_EQ(step(sequencer, 6).phase, 0.5f);
    playhead[0] = 16.0f;
    sequencer.update();
    EXPECT_EQ(sequencer.currentStep, &step(sequencer, 6));

    // Dimmed, the playhead stands still.
    sequencer.setDimmed(true);
    playhead[0] = 2.0f;
    sequencer.update();
    EXPECT_EQ(sequencer.currentStep, &step(sequencer, 6));
    // Detached before the local array goes out of scope.
    sequencer.playheadSource = nullptr;
}

TEST_F(CurveSequencerTest, GridLabelsSitAboveTheirLines)
{
    auto& sequencer = placeSequencer();
    auto& grid = *sequencer.grid;
    // Taking a snapshot lays out and paints the grid, which places the labels read below.
    snapshotOf(grid);
    const float font = 0.06f * 200.0f;
    ASSERT_EQ(grid.labels.size(), 7u);
    // "1/2" at half of the 176-pixel curve area, "0" on its lower edge.
    EXPECT_EQ(grid.labels[3]->getText(), "1/2");
    // Each label sits 1.5 font heights above its line: 88 − 18 = 70 for one half, and 176 − 18 =
    // 158 for zero.
    EXPECT_EQ(grid.labels[3]->getY(), static_cast<int>(88.0f - 1.5f * font));
    EXPECT_EQ(grid.labels[6]->getY(), static_cast<int>(176.0f - 1.5f * font));
    EXPECT_TRUE(grid.labels[6]->isVisible());
    EXPECT_FLOAT_EQ(grid.labels[0]->getFont().getHeight(), font);
}

// Host changes and preset loads redraw on the editor's ticks.
TEST_F(CurveSequencerTest, HostChangesShowAtTheNextTick)
{
    auto& sequencer = placeSequencer();
    EXPECT_TRUE(sequencer.hasLiveValues);
    processor->automate("Level8", 0.9f);
    // A host change does not reach the step until update() runs.
    EXPECT_FLOAT_EQ(step(sequencer, 7).value, 0.5f);
    sequencer.update();
    EXPECT_FLOAT_EQ(step(sequencer, 7).value, 0.9f);
    // The previous step's end value follows on the same update.
    EXPECT_FLOAT_EQ(step(sequencer, 6).endValue, 0.9f);
}
} // namespace
