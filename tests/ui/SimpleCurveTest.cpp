#include "ViewTestSupport.h"
#include "engine/parameters/ParameterUnits.h"
#include "ui/framework/containers/RadioContainer.h"
#include "ui/framework/containers/SimpleCurveContainer.h"
#include "ui/framework/design/ContainerKind.h"
#include "ui/views/SimpleCurveView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using namespace ui_test;
using gallery::editorEntry;
using gallery::rangedParameter;
using gallery::steppedParameter;

class SimpleCurveTest : public MadeUpEffectTest
{
protected:
    SimpleCurveTest()
        : MadeUpEffectTest({rangedParameter("Tension", -1.0f, 1.0f, 0.0f), editorEntry("Input", {0.5f}),
                            steppedParameter("Bipolar", 0.0f, 1.0f, 0.0f, ParameterUnit::offOn),
                            steppedParameter("Polarity", 0.0f, 1.0f, 1.0f)})
    {
    }

    // Without title and margins: the view is the whole 100 x 100 container.
    SimpleCurveContainer& placeCurve(const std::vector<std::string>& extras)
    {
        auto& curve = place<SimpleCurveContainer>(ContainerKind::simpleCurve, "Tension", extras, {0, 0, 100, 100});
        curve.hideTitle();
        curve.marginLeft = curve.marginRight = curve.marginTop = curve.marginBottom = false;
        curve.resized();
        return curve;
    }

    static bool drawn(const juce::Image& image, int x, int y) { return image.getPixelAt(x, y).getAlpha() > 0x20; }
};

TEST_F(SimpleCurveTest, ZeroTensionIsTheDiagonal)
{
    auto& curve = placeCurve({});
    const auto image = snapshotOf(*curve.view);
    for (const int x : {10, 30, 50, 70, 90})
        EXPECT_TRUE(drawn(image, x, 100 - x)) << x;
    EXPECT_FALSE(drawn(image, 80, 50));
    EXPECT_FALSE(drawn(image, 20, 50));

    EXPECT_FLOAT_EQ(SimpleCurveView::shape(0.3f, 0.0f), 0.3f);
    for (const float k : {-0.9f, -0.5f, 0.5f, 0.9f})
    {
        EXPECT_FLOAT_EQ(SimpleCurveView::shape(1.0f, k), 1.0f) << k;
        EXPECT_FLOAT_EQ(SimpleCurveView::shape(-1.0f, k), -1.0f) << k;
        EXPECT_NEAR(SimpleCurveView::positionOfHeight(SimpleCurveView::shape(0.4f, k), k), 0.4f, 1e-5f) << k;
    }
    // Positive tension bends towards the bottom right.
    EXPECT_LT(SimpleCurveView::shape(0.5f, 0.5f), 0.5f);
}

TEST_F(SimpleCurveTest, BipolarCurveRunsThroughTheCentre)
{
    processor->automate("Tension", 0.6f);
    auto& curve = placeCurve({"Input", "Bipolar"});
    curve.bipolarSwitch->setVisible(false);
    EXPECT_FALSE(drawn(snapshotOf(*curve.view), 50, 50));
    processor->automate("Bipolar", 1.0f);
    EXPECT_FALSE(curve.view->bipolar);
    curve.update();
    ASSERT_TRUE(curve.view->bipolar);
    const auto image = snapshotOf(*curve.view);
    EXPECT_TRUE(drawn(image, 50, 50));
    EXPECT_TRUE(drawn(image, 1, 96));
    EXPECT_TRUE(drawn(image, 98, 5));
}

TEST_F(SimpleCurveTest, MarkerSitsOnTheCurveAtItsLevel)
{
    auto& curve = placeCurve({"Input"});
    curve.update();
    ASSERT_FLOAT_EQ(curve.view->markerValues[0], 0.5f);
    // The dot (5 line widths) is wider than the curve's stroke.
    EXPECT_TRUE(drawn(snapshotOf(*curve.view), 51, 51));

    liveCells("Input")[0] = 1.5f;
    curve.update();
    EXPECT_FALSE(drawn(snapshotOf(*curve.view), 51, 51));
}

// The ghost of a modulated tension shows beside the main curve; the hover thickens the main curve
// and leaves the ghost as it was.
TEST_F(SimpleCurveTest, HoverThickensOnlyTheMainCurve)
{
    auto& curve = placeCurve({});
    float live = 0.9f;
    curve.view->live = &live;
    curve.update();
    ASSERT_NEAR(curve.view->liveTension, 0.8f, 1e-5f);
    // The total ink of an area: a thicker stroke covers more.
    const auto ink = [&curve](juce::Rectangle<int> area) {
        const auto image = snapshotOf(*curve.view).getClippedImage(area);
        int sum = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                sum += image.getPixelAt(x, y).getAlpha();
        return sum;
    };
    // The diagonal runs from (20, 80) to (45, 55) here, the ghost (tension 0.8) well below it.
    const juce::Rectangle<int> mainOnly{20, 50, 25, 35};
    // The ghost runs from (50, 90) to about (85, 60) here, the diagonal well above it.
    const juce::Rectangle<int> ghostOnly{50, 60, 45, 35};
    const int plainMain = ink(mainOnly);
    const int plainGhost = ink(ghostOnly);
    const int plainAll = ink(curve.view->getLocalBounds());
    ASSERT_GT(plainGhost, 0);

    mouse.moveTo(*curve.view, {50, 20}, {});
    ASSERT_TRUE(curve.view->hover);
    EXPECT_GT(ink(curve.view->getLocalBounds()), plainAll);
    EXPECT_GT(ink(mainOnly), plainMain);
    EXPECT_EQ(ink(ghostOnly), plainGhost);
    mouse.moveTo(window, {600, 380}, {});
    EXPECT_FALSE(curve.view->hover);
    EXPECT_EQ(ink(mainOnly), plainMain);
    curve.view->live = nullptr;
}

// Dragging straight right by half the diagonal raises the tension by 0.71; the drag is one undo
// step.
TEST_F(SimpleCurveTest, DiagonalDragBendsTheCurve)
{
    auto& curve = placeCurve({});
    mouse.drag(*curve.view, {10, 50}, {81, 50});
    EXPECT_NEAR(processor->valueOf("Tension"), 0.71f, 0.01f);
    EXPECT_EQ(countHostEvents("begin", "Tension"), 1);
    EXPECT_EQ(countHostEvents("end", "Tension"), 1);
    processor->undoManager.undo();
    EXPECT_FLOAT_EQ(processor->valueOf("Tension"), 0.0f);

    // Clamped to the range.
    mouse.drag(*curve.view, {0, 0}, {99, 99});
    EXPECT_FLOAT_EQ(processor->valueOf("Tension"), 1.0f);
}

TEST_F(SimpleCurveTest, DoubleClickRestoresTheDefault)
{
    auto& curve = placeCurve({});
    processor->automate("Tension", -0.4f);
    ASSERT_TRUE(treeHolds("Tension", -0.4f));
    processor->undoManager.clearUndoHistory();
    for (int click = 0; click < 2; ++click)
    {
        mouse.press(*curve.view, {40, 40}, juce::ModifierKeys::leftButtonModifier);
        mouse.release(*curve.view, {40, 40});
    }
    EXPECT_FLOAT_EQ(processor->valueOf("Tension"), 0.0f);
    EXPECT_TRUE(processor->undoManager.canUndo());
}

// Two extras: a switch in the bottom-right fifth of the view, a quarter of its height per button.
// A switch parameter without display texts of its own still gets labelled buttons.
TEST_F(SimpleCurveTest, SwitchSitsInTheBottomRightCornerWithAButtonPerValue)
{
    for (const std::string switchId : {"Bipolar", "Polarity"})
    {
        auto& curve =
            place<SimpleCurveContainer>(ContainerKind::simpleCurve, "Tension", {"Input", switchId}, {0, 0, 204, 212});
        ASSERT_NE(curve.bipolarSwitch, nullptr);
        const auto view = curve.view->getBounds();
        const auto bounds = curve.bipolarSwitch->getBounds();
        EXPECT_EQ(curve.bipolarSwitch->buttons.size(), 2u) << switchId;
        EXPECT_NEAR(bounds.getWidth(), 0.2f * static_cast<float>(view.getWidth()), 1.0f);
        EXPECT_NEAR(bounds.getHeight(), 0.5f * static_cast<float>(view.getHeight()), 1.0f);
        EXPECT_NEAR(bounds.getRight(), view.getRight(), 1);
        EXPECT_NEAR(bounds.getBottom(), view.getBottom(), 1);
        for (const auto& button : curve.bipolarSwitch->buttons)
        {
            EXPECT_TRUE(button->isShowing());
            EXPECT_FALSE(button->getButtonText().isEmpty());
            EXPECT_GT(button->getHeight(), 0);
        }
        // The switch parameter shows at once.
        EXPECT_EQ(curve.view->bipolar, switchId == "Polarity") << switchId;
    }
}

// A right click on the switch offers the switch's parameter, elsewhere the curve's.
TEST_F(SimpleCurveTest, RightClicksOfferTheCurveOrTheSwitch)
{
    auto& curve =
        place<SimpleCurveContainer>(ContainerKind::simpleCurve, "Tension", {"Input", "Bipolar"}, {0, 0, 204, 212});
    mouse.clickCentre(*curve.bipolarSwitch->buttons[0], juce::ModifierKeys::rightButtonModifier);
    ASSERT_EQ(delegate.requests.size(), 1u);
    EXPECT_EQ(delegate.requests[0][0].parameter, entry("Bipolar"));

    mouse.click(*curve.view, {20, 20}, juce::ModifierKeys::rightButtonModifier);
    ASSERT_EQ(delegate.requests.size(), 2u);
    EXPECT_EQ(delegate.requests[1][0].parameter, entry("Tension"));
}

// The engine's modulated tension shows as a ghost while it differs; a live value that is no
// number leaves it alone.
TEST_F(SimpleCurveTest, LiveTensionShowsAsAGhostCurve)
{
    auto& curve = placeCurve({});
    float live = 0.5f;
    curve.view->live = &live;
    curve.update();
    EXPECT_FLOAT_EQ(curve.view->liveTension, 0.0f);
    live = 0.9f;
    curve.update();
    EXPECT_NEAR(curve.view->liveTension, 0.8f, 1e-5f);
    const auto image = snapshotOf(*curve.view);
    // The ghost bends to the bottom right of the diagonal.
    EXPECT_TRUE(drawn(image, 70, 100 - juce::roundToInt(100.0f * SimpleCurveView::shape(0.7f, 0.8f))));

    live = std::numeric_limits<float>::quiet_NaN();
    curve.update();
    EXPECT_NEAR(curve.view->liveTension, 0.8f, 1e-5f);
    curve.view->live = nullptr;
}
} // namespace

namespace
{
// No extra: a bare curve; one: with a live marker; two: also with the bipolar switch; more are
// left unused.
TEST_F(SimpleCurveTest, BuilderAddsMarkerAndSwitchByTheNumberOfExtras)
{
    struct Case
    {
        std::vector<std::string> extras;
        bool marker;
        bool bipolarSwitch;
    };
    for (const auto& c : {Case{{}, false, false}, Case{{"Input"}, true, false}, Case{{"Input", "Bipolar"}, true, true},
                          Case{{"Input", "Bipolar", "Polarity"}, true, true}})
    {
        auto built = build(ContainerKind::simpleCurve, "Tension", c.extras);
        auto* curve = dynamic_cast<SimpleCurveContainer*>(built.get());
        ASSERT_NE(curve, nullptr) << c.extras.size();
        EXPECT_EQ(curve->markerSource != nullptr, c.marker) << c.extras.size();
        EXPECT_EQ(curve->bipolarSwitch != nullptr, c.bipolarSwitch) << c.extras.size();
    }
}
} // namespace
