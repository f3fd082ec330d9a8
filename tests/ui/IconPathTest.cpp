/*
 * Checks the icon path classes by drawing each into a box and comparing the resulting juce::Path
 * with hand-worked coordinates. The PathElements helpers split each path into element kinds and
 * points. The undo, dice and star icons are checked point by point or against their bounds. The
 * web-link and preset-pack icons are checked by their sequence of end points. A zero-sized box is
 * tried for all five at once. The undo test expects the same coordinates whether the box starts at
 * (7, 9) or (0, 0).
 */
#include "PathElements.h"
#include "ui/lookandfeel/IconPath.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using ui_test::elementsOf;
using ui_test::endPointsOf;
using ui_test::expectPoint;
using ui_test::expectPoints;
using ui_test::PathElement;

TEST(IconPathTest, UndoArrowAndHalfCircle)
{
    const auto elements = elementsOf(UndoPath().getPath(7.0f, 9.0f, 100.0f, 50.0f));
    ASSERT_GE(elements.size(), 7u);

    // The arrow head: tip at (40, 15), a triangle pointing left.
    EXPECT_EQ(elements[0].kind, PathElement::start);
    expectPoint(elements[0].points[0], {40.0f, 15.0f});
    expectPoint(elements[1].points[0], {46.0f, 12.0f});
    expectPoint(elements[2].points[0], {46.0f, 18.0f});
    EXPECT_EQ(elements[3].kind, PathElement::close);

    // The stem runs to the top of the circle, the arc round the right side to its bottom.
    EXPECT_EQ(elements[4].kind, PathElement::start);
    expectPoint(elements[4].points[0], {40.0f, 15.0f});
    expectPoint(elements[5].points[0], {50.0f, 15.0f});
    // Curve elements keep their control points before the end point, so the arc's end is the last
    // point of the second-to-last element.
    const auto lastArc = elements[elements.size() - 2];
    expectPoint(lastArc.points.back(), {50.0f, 35.0f});
    expectPoint(elements.back().points[0], {43.0f, 35.0f});

    const auto bounds = ui_test::drawnBoundsOf(UndoPath().getPath(0.0f, 0.0f, 100.0f, 50.0f));
    // The arc runs from (50, 15) to (50, 35) round a circle of radius 10 centred at (50, 25), so
    // its rightmost point is at x = 60.
    EXPECT_NEAR(bounds.getRight(), 60.0f, 1e-2f);
    EXPECT_NEAR(bounds.getBottom(), 35.0f, 1e-2f);
}

TEST(IconPathTest, DieWithFivePips)
{
    const auto path = DicePath().getPath(0.0f, 0.0f, 100.0f, 100.0f);
    const auto bounds = path.getBounds();
    EXPECT_NEAR(bounds.getX(), 18.0f, 1e-3f);
    EXPECT_NEAR(bounds.getY(), 18.0f, 1e-3f);
    EXPECT_NEAR(bounds.getRight(), 82.0f, 1e-3f);
    EXPECT_NEAR(bounds.getBottom(), 82.0f, 1e-3f);

    // Each pip starts at its centre; the die's outline is the first sub-path.
    std::vector<juce::Point<float>> pipCentres;
    // Skips the first sub-path, the die's outline, so that only pip starts are collected; the
    // corner pips sit 16 units from the centre on each axis.
    bool first = true;
    for (const auto& element : elementsOf(path))
        if (element.kind == PathElement::start)
        {
            if (!first)
                pipCentres.push_back(element.points[0]);
            first = false;
        }
    expectPoints(pipCentres, {{50.0f, 50.0f}, {34.0f, 34.0f}, {66.0f, 34.0f}, {34.0f, 66.0f}, {66.0f, 66.0f}});
}

TEST(IconPathTest, WebLinkAndPresetPackOutlines)
{
    expectPoints(endPointsOf(WebUrlPath().getPath(0.0f, 0.0f, 100.0f, 200.0f)),
                 {{50.0f, 30.0f}, {15.0f, 30.0f}, {15.0f, 170.0f}, {85.0f, 170.0f}, {85.0f, 100.0f},
                  {50.0f, 100.0f}, {85.0f, 30.0f}, {62.5f, 30.0f}, {85.0f, 30.0f}, {85.0f, 75.0f}});

    const auto pack = elementsOf(PresetPackPath().getPath(0.0f, 0.0f, 100.0f, 100.0f));
    ASSERT_EQ(pack.size(), 7u);
    EXPECT_EQ(pack.back().kind, PathElement::close);
    expectPoints(endPointsOf(PresetPackPath().getPath(0.0f, 0.0f, 100.0f, 100.0f)),
                 {{18.0f, 25.0f}, {18.0f, 75.0f}, {82.0f, 75.0f}, {82.0f, 33.0f}, {50.0f, 33.0f}, {50.0f, 25.0f}});
}

TEST(IconPathTest, StarIsSizedFromTheHeightAlone)
{
    // In a 200 by 100 box the star is centred at (50, 50), half the height rather than half the
    // width, with outer radius 35 and inner radius 15.
    const auto path = StarPath().getPath(0.0f, 0.0f, 200.0f, 100.0f);
    const auto points = endPointsOf(path);
    ASSERT_EQ(points.size(), 10u);
    // First outer point at 12 o'clock, the inner one half a step clockwise.
    expectPoint(points[0], {50.0f, 15.0f});
    // Ten points alternate outer and inner, so one step is 180 / 5 = 36 degrees, and the first
    // inner point lies 36 degrees clockwise from 12 o'clock.
    const float step = juce::MathConstants<float>::pi / 5.0f;
    expectPoint(points[1], {50.0f + 15.0f * std::sin(step), 50.0f - 15.0f * std::cos(step)});
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_NEAR(points[i].getDistanceFrom({50.0f, 50.0f}), i % 2 == 0 ? 35.0f : 15.0f, 1e-3f) << i;
}

TEST(IconPathTest, ZeroSizedBoxGivesDegeneratePathsAtTheOrigin)
{
    const std::unique_ptr<IconPath> icons[] = {std::make_unique<UndoPath>(), std::make_unique<DicePath>(),
                                               std::make_unique<WebUrlPath>(), std::make_unique<PresetPackPath>(),
                                               std::make_unique<StarPath>()};
    for (const auto& icon : icons)
    {
        const auto bounds = icon->getPath(3.0f, 4.0f, 0.0f, 0.0f).getBounds();
        EXPECT_FLOAT_EQ(bounds.getWidth(), 0.0f);
        EXPECT_FLOAT_EQ(bounds.getHeight(), 0.0f);
        EXPECT_FLOAT_EQ(bounds.getX(), 0.0f);
        EXPECT_FLOAT_EQ(bounds.getY(), 0.0f);
    }
}
} // namespace
