#include "PaintCounter.h"
#include "PathElements.h"
#include "ViewTestSupport.h"
#include "ui/framework/containers/TableWaveshaperViewContainer.h"
#include "ui/framework/containers/WaveshaperViewContainer.h"
#include "ui/framework/containers/WavetableViewContainer.h"
#include "ui/framework/design/ContainerKind.h"
#include "ui/views/TableWaveshaperWindow.h"
#include "ui/views/WaveshaperShapes.h"
#include "ui/views/WavetableWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace ui_test;
namespace kind = ContainerKind;

std::vector<gallery::GalleryParameter> shaperParameters()
{
    using namespace gallery;
    return {
        steppedParameter("ShapeMode", 0.0f, 11.0f, 0.0f),
        rangedParameter("Bias", -100.0f, 100.0f, 0.0f),
        rangedParameter("Width", -2.0f, 2.0f, 0.0f),
        rangedParameter("Position", 0.0f, 100.0f, 50.0f),
        rangedParameter("Warp", -100.0f, 100.0f, 0.0f),
        steppedParameter("Symmetry", 0.0f, 1.0f, 0.0f, ParameterUnit::offOn),
    };
}

// ---- the shapes

TEST(WaveshaperShapesTest, ShapesGiveTheirOutputsInsideAndBeyondTheUnitRange)
{
    constexpr float pi = 3.14159265f;
    struct Case
    {
        const char* what;
        int shape;
        float drive;
        float input;
        float output;
    };
    const Case cases[] = {
        {"hard clip holds +1 beyond", 0, 1.0f, 1.6f, 1.0f},
        {"hard clip is the identity inside", 0, 1.0f, -0.5f, -0.5f},
        {"cubic soft clip reaches 1 at 1", 1, 1.0f, 1.0f, 1.0f},
        {"cubic soft clip holds -1 beyond", 1, 1.0f, -1.3f, -1.0f},
        {"drive 0: a gentle tanh, still 1 at 1", 2, 0.0f, 1.0f, 1.0f},
        {"drive 0: tanh(0.25) / tanh(0.5)", 2, 0.0f, 0.5f, std::tanh(0.25f) / std::tanh(0.5f)},
        {"exponential below 0", 3, 0.0f, -1.0f, std::exp(-0.5f) - 1.0f},
        {"sine folds back beyond 1", 4, 1.0f, 1.6f, std::sin(0.8f * pi)},
        {"Chebyshev 2 is even: +1 on the left", 5, 1.0f, -1.6f, 1.0f},
        {"Chebyshev 3 holds -1 on the left", 6, 1.0f, -1.6f, -1.0f},
        {"Chebyshev 4 is even: +1 on the left", 7, 1.0f, -1.6f, 1.0f},
        {"Chebyshev 5 at 0.5", 8, 1.0f, 0.5f, 16.0f / 32.0f - 20.0f / 8.0f + 2.5f},
        {"drive 0: rational saturation is the identity", 9, 0.0f, 1.3f, 1.3f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(WaveshaperShapes::transfer(c.shape, c.input, c.drive), c.output, 1e-5f) << c.what;
}

TEST(WaveshaperShapesTest, EveryShapeDrawsTwoHundredAndOnePoints)
{
    for (int shape = 0; shape < WaveshaperShapes::shapeCount; ++shape)
    {
        const auto points = WaveshaperShapes::transferPoints(shape, 1.0f, 0.0f, 0.0f);
        ASSERT_EQ(points.size(), 201u) << "shape " << shape;
    }
    EXPECT_TRUE(WaveshaperShapes::transferPoints(12, 1.0f, 0.0f, 0.0f).empty());
    EXPECT_TRUE(WaveshaperShapes::transferPoints(-1, 1.0f, 0.0f, 0.0f).empty());
}

// The power shape draws its negative side from the far end inwards; with drive 0 it is the identity.
TEST(WaveshaperShapesTest, PowerShapeDrawsFromTheFarLeftInwards)
{
    const auto points = WaveshaperShapes::transferPoints(10, 0.0f, 0.0f, 0.0f);
    expectPoint(points.front(), {-1.6f, -1.6f});
    expectPoint(points[99], {-0.016f, -0.016f});
    expectPoint(points[100], {0.0f, 0.0f});
    expectPoint(points.back(), {1.6f, 1.6f});
}

// Drive 0 leaves atan(x) / atan(1); drive 1 adds one raised-cosine bump over 0 .. 1.6 / 3.
TEST(WaveshaperShapesTest, TubeShapeAddsItsBumpOnThePositiveSideOnly)
{
    const auto plain = WaveshaperShapes::transferPoints(11, 0.0f, 0.0f, 0.0f);
    for (const std::size_t i : {0u, 60u, 100u, 150u, 200u})
        EXPECT_NEAR(plain[i].y, std::atan(plain[i].x) / std::atan(1.0f), 1e-5f) << plain[i].x;

    const auto driven = WaveshaperShapes::transferPoints(11, 1.0f, 0.0f, 0.0f);
    const auto withoutBump = [](float x) {
        const float asymmetry = 1.0f - (static_cast<float>(static_cast<double>(std::atan(2.0f * x + 1.0f)) / std::atan(2.0)) + 1.0f) * 0.15f;
        return asymmetry * std::atan(5.0f * x) / (1.1f * std::atan(5.0f));
    };
    // The bump's top is at x = 0.8 / 3: 0.26 x 2.
    const auto& top = driven[100 + 17];
    EXPECT_NEAR(top.y - withoutBump(top.x), 0.52f, 0.01f);
    EXPECT_NEAR(driven[90].y, withoutBump(driven[90].x), 1e-5f);
    EXPECT_NEAR(driven[140].y, withoutBump(driven[140].x), 1e-5f);
}

// Fold depth 1 ripples the output by at most 0.3 output units; shapes 10 and 11 never ripple.
TEST(WaveshaperShapesTest, FoldRippleStaysWithinThreeTenths)
{
    const auto plain = WaveshaperShapes::transferPoints(0, 1.0f, 0.0f, 0.0f);
    const auto folded = WaveshaperShapes::transferPoints(0, 1.0f, 1.0f, 1.0f);
    float largest = 0.0f;
    for (std::size_t i = 0; i < plain.size(); ++i)
        largest = std::max(largest, std::abs(folded[i].y - plain[i].y));
    EXPECT_LE(largest, 0.3f + 1e-5f);
    EXPECT_GT(largest, 0.25f);
    EXPECT_EQ(WaveshaperShapes::transferPoints(10, 1.0f, 1.0f, 1.0f)[150],
              WaveshaperShapes::transferPoints(10, 1.0f, 0.0f, 0.0f)[150]);
}

class ShaperViewsTest : public MadeUpEffectTest
{
protected:
    ShaperViewsTest() : MadeUpEffectTest(shaperParameters()) {}

    float hostValue(const std::string& id) { return processor->valueOf(id); }

    // A host change the parameter tree has taken in, with the undo history cleared after it.
    void settle(const std::string& id, float value)
    {
        processor->automate(id, value);
        ASSERT_TRUE(treeHolds(id, value)) << id;
        processor->undoManager.clearUndoHistory();
    }

    WaveshaperViewContainer& placeWaveshaper(const std::vector<std::string>& extras)
    {
        return place<WaveshaperViewContainer>(kind::waveshaper, "ShapeMode", extras, {10, 10, 330, 330});
    }
    TableWaveshaperViewContainer& placeTableWaveshaper(juce::Rectangle<int> bounds = {10, 10, 420, 330})
    {
        return place<TableWaveshaperViewContainer>(kind::tableWaveshaper, "Position", {"Warp", "Symmetry"}, bounds);
    }
    WavetableViewContainer& placeWavetable(juce::Rectangle<int> bounds = {10, 10, 420, 330})
    {
        return place<WavetableViewContainer>(kind::wavetable, "Position", {"Warp"}, bounds);
    }

    // A table of rows whose every sample is its row number, attached to the window.
    void attachTable(TableCurvesWindow& view, int rows)
    {
        samples.assign(static_cast<std::size_t>(rows) * TableCurvesWindow::rowLength, 0.0f);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<float>(i / TableCurvesWindow::rowLength);
        rowCount = static_cast<float>(rows);
        changed = true;
        view.source = {samples.data(), &rowCount, &changed, &redraw};
    }

    std::vector<float> samples;
    float rowCount = 0.0f;
    bool changed = false;
    bool redraw = false;
};

// ---- waveshaper

// Shape 0 with drive 1: flat at -1 up to input -1, straight through the centre, flat at +1.
TEST_F(ShaperViewsTest, DefaultWaveshaperCurveClipsAtPlusAndMinusOne)
{
    auto& shaper = placeWaveshaper({});
    auto& view = *shaper.window;
    view.setSize(320, 320);
    const auto points = endPointsOf(view.transferCurve());
    ASSERT_EQ(points.size(), 203u);
    expectPoint(points.front(), {0.0f, view.yOf(-1.0f)});
    expectPoint(points[1], {0.0f, view.yOf(-1.0f)});       // input -1.6
    expectPoint(points[1 + 37], {view.xOf(-1.008f), view.yOf(-1.0f)}, 0.01f);
    expectPoint(points[1 + 100], {160.0f, 160.0f});          // the centre
    expectPoint(points[1 + 150], {view.xOf(0.8f), view.yOf(0.8f)}, 0.01f);
    expectPoint(points.back(), {320.0f, view.yOf(1.0f)});
    // Input and output +-1 lie at 1 / 3.2 of the size from the centre.
    EXPECT_NEAR(view.xOf(1.0f), 160.0f + 100.0f, 1e-3f);
    EXPECT_NEAR(view.yOf(-1.0f), 160.0f + 100.0f, 1e-3f);

    view.shape = 12;
    EXPECT_TRUE(view.transferCurve().isEmpty());
}

// One output unit of upward movement is 100 of the vertical parameter; the full width is 1.6 of
// the horizontal one; one drag is one undo step.
TEST_F(ShaperViewsTest, WaveshaperDragMovesItsTwoParameters)
{
    auto& shaper = placeWaveshaper({"Bias", "Width"});
    auto& view = *shaper.window;
    ASSERT_TRUE(view.hasBothParameters());
    const auto from = view.getLocalBounds().getRelativePoint(0.5f, 0.5f);
    const juce::Point<int> moved{view.getWidth() / 4, -view.getHeight() / 8};
    mouse.drag(view, from, from + moved);

    const float outputUnits = -static_cast<float>(moved.y) / (static_cast<float>(view.getHeight()) / 3.2f);
    EXPECT_NEAR(hostValue("Bias"), 100.0f * outputUnits, 0.05f);
    EXPECT_NEAR(hostValue("Width"), 1.6f * static_cast<float>(moved.x) / static_cast<float>(view.getWidth()), 1e-3f);
    ASSERT_TRUE(pumpUntil([this] { return processor->undoManager.canUndo(); }));
    processor->undoManager.undo();
    EXPECT_EQ(hostValue("Bias"), 0.0f);
    EXPECT_EQ(hostValue("Width"), 0.0f);
}

TEST_F(ShaperViewsTest, WaveshaperWithoutExtrasOnlyShows)
{
    auto& shaper = placeWaveshaper({});
    EXPECT_FALSE(shaper.window->hasBothParameters());
    EXPECT_FALSE(shaper.hasLiveValues);
    const auto bounds = shaper.window->getLocalBounds();
    mouse.drag(*shaper.window, bounds.getRelativePoint(0.5f, 0.5f), bounds.getRelativePoint(0.9f, 0.1f));
    EXPECT_EQ(hostValue("Bias"), 0.0f);
    EXPECT_EQ(hostValue("ShapeMode"), 0.0f);
}

// ---- table waveshaper and wavetable

// Without a table only the frame shows (and the grid in 2D), and a refresh draws nothing again.
TEST_F(ShaperViewsTest, TableViewsWithoutATableNeverRepaintOnRefresh)
{
    auto& table = placeTableWaveshaper();
    // The switch shows its host value at the first tick.
    table.update();
    PaintCounter paints(*table.window);
    for (int tick = 0; tick < 4; ++tick)
        table.update();
    EXPECT_EQ(paints.paintsSinceLastCall(), 0);
    EXPECT_FALSE(table.window->isThreeD());
    EXPECT_TRUE(placeWavetable().window->isThreeD());
}

// The stack shows every row up to five (table waveshaper) or six (wavetable), evenly spread over
// the table, first row at the bottom.
TEST_F(ShaperViewsTest, TableStacksShowAtMostTheirRowCount)
{
    struct Case
    {
        bool wavetable;
        int rows;
        std::vector<float> positions;
    };
    const Case cases[] = {
        {false, 1, {0.0f}},
        {false, 3, {0.0f, 0.5f, 1.0f}},
        {false, 12, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        {true, 12, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}},
        {true, 64, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.wavetable ? "wavetable, " : "table waveshaper, ") + std::to_string(c.rows));
        TableViewContainer& container = c.wavetable ? static_cast<TableViewContainer&>(placeWavetable())
                                                    : placeTableWaveshaper();
        auto& view = *container.window;
        attachTable(view, c.rows);
        container.update();
        EXPECT_FALSE(changed);
        const auto positions = view.stackPositions();
        ASSERT_EQ(positions.size(), c.positions.size());
        for (std::size_t i = 0; i < positions.size(); ++i)
            EXPECT_NEAR(positions[i], c.positions[i], 1e-6f);

        // Flat rows: each drawn row is a level line at its depth, so the picture's middle column
        // crosses the stack once per drawn row.
        std::fill(samples.begin(), samples.end(), 0.0f);
        changed = true;
        container.update();
        view.setThreeD(true);
        const auto image = snapshotOf(view);
        std::vector<int> lines;
        bool inLine = false;
        // Inside the frame.
        for (int y = 3; y < image.getHeight() - 3; ++y)
        {
            const bool drawn = image.getPixelAt(image.getWidth() / 2, y).getAlpha() > 0x40;
            if (drawn && !inLine)
                lines.push_back(y);
            inLine = drawn;
        }
        ASSERT_EQ(lines.size(), c.positions.size());
        // Evenly spread, first row at the bottom: equal gaps between the lines.
        for (std::size_t i = 2; i < lines.size(); ++i)
            EXPECT_NEAR(lines[i] - lines[i - 1], lines[1] - lines[0], 1) << "line " << i;
    }
}

// Rows hold their row number: a row curve sits at its depth in the stack, rows between are
// interpolated, and one row alone sits in the middle.
TEST_F(ShaperViewsTest, TableRowCurvesSitAtTheirDepth)
{
    auto& table = placeTableWaveshaper();
    auto& view = *table.window;
    view.setThreeD(true);
    const auto curveY = [&view](float t) {
        juce::Path row;
        view.addRowCurve(t, row);
        return endPointsOf(row).front().y / static_cast<float>(view.getHeight());
    };

    attachTable(view, 1);
    table.update();
    // One drawn row: base (1 x 0.5 + 1) / 3, sample 0.
    EXPECT_NEAR(curveY(0.0f), 0.5f, 1e-5f);

    attachTable(view, 3);
    table.update();
    // Three drawn rows: the first at depth 1 (the bottom), the last at depth 0 with value 2.
    EXPECT_NEAR(curveY(0.0f), 4.0f / 5.0f, 1e-5f);
    EXPECT_NEAR(curveY(1.0f), 1.0f / 5.0f - 2.0f * 0.38f / 3.0f, 1e-5f);
    // Halfway between the first two rows: value 0.5 at depth 0.75.
    EXPECT_NEAR(curveY(0.25f), (3.0f * 0.75f + 1.0f) / 5.0f - 0.5f * 0.38f / 3.0f, 1e-5f);

    view.setThreeD(false);
    EXPECT_NEAR(curveY(1.0f), 0.5f - 2.0f * 0.45f, 1e-5f);
}

// The main parameter follows the height (0 at the bottom, 100 at the top), the second the width
// (-100 at the left, +100 at the right); the sliders show what the press set.
TEST_F(ShaperViewsTest, TableClickSetsBothParametersFromItsPosition)
{
    for (const bool wavetable : {false, true})
    {
        SCOPED_TRACE(wavetable ? "wavetable" : "table waveshaper");
        TableViewContainer& container = wavetable ? static_cast<TableViewContainer&>(placeWavetable())
                                                  : placeTableWaveshaper();
        auto& view = *container.window;
        mouse.click(view, {0, 0});
        EXPECT_NEAR(hostValue("Position"), 100.0f, 0.01f);
        EXPECT_NEAR(hostValue("Warp"), -100.0f, 0.01f);

        mouse.click(view, {view.getWidth() - 1, view.getHeight() - 1});
        EXPECT_NEAR(hostValue("Position"), 100.0f / static_cast<float>(view.getHeight()), 0.01f);
        EXPECT_NEAR(hostValue("Warp"), 100.0f - 200.0f / static_cast<float>(view.getWidth()), 0.01f);
        container.update();
        EXPECT_NEAR(container.secondSlider->slider->getValue(), hostValue("Warp"), 0.01);
    }
}

TEST_F(ShaperViewsTest, TableRightClickOffersMainThenSecond)
{
    auto& table = placeTableWaveshaper();
    for (juce::Component* clicked : {static_cast<juce::Component*>(table.secondSlider.get()),
                                     static_cast<juce::Component*>(table.window.get()),
                                     static_cast<juce::Component*>(table.symmetrySwitch.get())})
    {
        delegate.requests.clear();
        mouse.click(*clicked, clicked->getLocalBounds().getRelativePoint(0.5f, 0.5f),
                    juce::ModifierKeys::rightButtonModifier);
        ASSERT_EQ(delegate.requests.size(), 1u);
        const auto& entries = delegate.requests.front();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].parameter, entry("Position"));
        EXPECT_EQ(entries[1].parameter, entry("Warp"));
    }
    EXPECT_EQ(hostValue("Symmetry"), 0.0f);
}

// The mode button switches the window, tells whoever attached a flag and has the curves rebuilt.
TEST_F(ShaperViewsTest, ModeButtonSwitchesBetweenStackAndRow)
{
    auto& table = placeTableWaveshaper();
    EXPECT_EQ(table.modeButton->getToggleState(), false);
    mouse.clickCentre(*table.modeButton);
    EXPECT_TRUE(table.window->isThreeD());

    bool external = false;
    table.externalModeFlag = &external;
    attachTable(*table.window, 4);
    table.update();
    mouse.clickCentre(*table.modeButton);
    EXPECT_FALSE(table.window->isThreeD());
    EXPECT_FALSE(external);
    EXPECT_TRUE(changed);
    mouse.clickCentre(*table.modeButton);
    EXPECT_TRUE(external);
}

// Strips are shares of the width: a wide, short container leaves the window no height, never
// a negative one, and nothing overlaps or leaves the container.
TEST_F(ShaperViewsTest, WideShortTableContainersLayOutWithoutNegativeSizes)
{
    for (const auto bounds : {juce::Rectangle<int>(10, 10, 600, 30), juce::Rectangle<int>(10, 10, 700, 60),
                              juce::Rectangle<int>(10, 10, 20, 300), juce::Rectangle<int>(10, 10, 420, 330)})
    {
        SCOPED_TRACE(bounds.toString());
        for (TableViewContainer* container :
             {static_cast<TableViewContainer*>(&placeTableWaveshaper(bounds)),
              static_cast<TableViewContainer*>(&placeWavetable(bounds))})
        {
            for (auto* child : container->getChildren())
            {
                EXPECT_GE(child->getWidth(), 0);
                EXPECT_GE(child->getHeight(), 0);
            }
            const auto shown = container->window->getBounds();
            EXPECT_LE(shown.getBottom(), container->secondSlider->getY());
            EXPECT_NEAR(shown.getRight(), container->mainSlider->getX(), 1);
        }
    }
}

// Colour and dimming reach the table's controls; the mode button's look-and-feel outlives it.
TEST_F(ShaperViewsTest, TableContainersPassColourAndDimmingOn)
{
    const juce::Colour green{0xff54bd61};
    for (const bool wavetable : {false, true})
    {
        TableViewContainer& container = wavetable ? static_cast<TableViewContainer&>(placeWavetable())
                                                  : placeTableWaveshaper();
        container.setColour(green);
        container.setDimmed(true);
        EXPECT_EQ(container.window->colour, green);
        EXPECT_EQ(container.buttonLookAndFeel.accentColour, green);
        EXPECT_TRUE(container.buttonLookAndFeel.dimmed);
        EXPECT_TRUE(container.mainSlider->dimmed);
        EXPECT_TRUE(container.secondSlider->dimmed);
        EXPECT_EQ(&container.modeButton->getLookAndFeel(), &container.buttonLookAndFeel);
    }
}
} // namespace
