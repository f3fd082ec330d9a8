/*
 * Tests the paths ButtonSymbols builds: makeNamed draws a named symbol into a width by height
 * region with a given line width and returns a stroke path and a fill path, and makePower draws
 * the power sign into a rectangle. The tests break these paths into elements and end points with
 * the ui_test path helpers and compare them with hand-worked coordinates.
 */
#include "PathElements.h"
#include "ui/lookandfeel/ButtonSymbols.h"

#include <gtest/gtest.h>

namespace
{
using ui_test::elementsOf;
using ui_test::endPointsOf;
using ui_test::expectPoint;
using ui_test::expectPoints;
using ui_test::PathElement;

// A 100 x 40 region: left 15, right 85, top 10, middle 20, bottom 30.
ButtonSymbols::Shape symbol(const char* name)
{
    // 2.0f is the line width that pulls in the double arrow's shafts below.
    auto shape = ButtonSymbols::makeNamed(name, 100.0f, 40.0f, 2.0f);
    // An unknown name gives an empty result; throwing ends the test with the name as its message.
    if (!shape)
        throw std::invalid_argument(name);
    return *shape;
}

TEST(ButtonSymbolsTest, PolylineSymbolsAtTheirCorners)
{
    struct Case
    {
        const char* name;
        std::vector<juce::Point<float>> points;
    };
    // Quarter marks fall at 15 + 70 / 4 = 32.5 and 67.5, the 20 and 80 percent marks at 29 and 71.
    // For rand each level's height is truncated to whole pixels: 333 of 20 is 6.66, so 6, and y =
    // 30 − 6 = 24; steps fall every 70 / 6 ≈ 11.67, truncated to 26, 38, 50, 61 and 73.
    const Case cases[] = {
        {"tri", {{15, 20}, {32.5f, 10}, {67.5f, 30}, {85, 20}}},
        {"saw", {{15, 30}, {85, 10}, {85, 30}}},
        {"isaw", {{15, 10}, {85, 30}, {85, 10}}},
        {"sqr", {{15, 20}, {15, 10}, {50, 10}, {50, 30}, {85, 30}, {85, 20}}},
        {"stop", {{15, 10}, {29, 10}, {29, 30}, {71, 30}, {71, 10}, {85, 10}}},
        {"rampUpAndDown", {{15, 10}, {29, 10}, {43, 30}, {57, 30}, {71, 10}, {85, 10}}},
        {"rampDown", {{15, 10}, {29, 10}, {50, 30}, {71, 30}, {71, 10}, {85, 10}}},
        {"rampUp", {{15, 10}, {29, 10}, {29, 30}, {50, 30}, {71, 10}, {85, 10}}},
        // Whole pixels: levels 400, 753, 104, 333, 912, 543 of the 20-pixel depth.
        {"rand",
         {{15, 20}, {15, 22}, {26, 22}, {26, 15}, {38, 15}, {38, 28}, {50, 28}, {50, 24}, {61, 24}, {61, 12},
          {73, 12}, {73, 20}, {85, 20}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto shape = symbol(c.name);
        expectPoints(endPointsOf(shape.stroke), c.points);
        // Each of these symbols is stroke only.
        EXPECT_TRUE(shape.fill.isEmpty());
    }
}

TEST(ButtonSymbolsTest, FilterCurvesWithTheirControlPoints)
{
    const auto lowshelf = elementsOf(symbol("lowshelf").stroke);
    ASSERT_EQ(lowshelf.size(), 4u);
    expectPoint(lowshelf[0].points[0], {15, 23});
    expectPoint(lowshelf[1].points[0], {32.5f, 23});
    ASSERT_EQ(lowshelf[2].kind, PathElement::cubic);
    // Both control points sit at the middle x = 50, one on each level, so the curve leaves and
    // enters its flat parts level.
    expectPoints(lowshelf[2].points, {{50, 23}, {50, 15}, {67.5f, 15}});
    expectPoint(lowshelf[3].points[0], {85, 15});

    const auto hipass = elementsOf(symbol("hipass").stroke);
    ASSERT_EQ(hipass.size(), 3u);
    expectPoint(hipass[0].points[0], {15, 30});
    ASSERT_EQ(hipass[1].kind, PathElement::cubic);
    expectPoints(hipass[1].points, {{36, 0}, {35.3f, 15}, {57, 15}});
    expectPoint(hipass[2].points[0], {85, 15});

    const auto notch = elementsOf(symbol("notch").stroke);
    ASSERT_EQ(notch.size(), 4u);
    // Both control points of this cubic coincide at (50, 33), three pixels below the region's
    // bottom.
    expectPoints(notch[2].points, {{50, 33}, {50, 33}, {60.5f, 15}});
}

TEST(ButtonSymbolsTest, SineRisesFirstOverOnePeriodAndABit)
{
    const auto points = endPointsOf(symbol("sin").stroke);
    // The start point, then 200 line ends; the first line ends on the start point, which is why
    // the first two points match.
    ASSERT_EQ(points.size(), 201u);
    expectPoint(points[0], {15, 20});
    expectPoint(points[1], {15, 20});
    // y grows downward, so a smaller y means the wave rises first.
    EXPECT_LT(points[2].y, 20.0f);
    // The crest is near i = 49 (element 50), a quarter period in.
    EXPECT_NEAR(points[50].y, 10.0f, 0.01f);
    EXPECT_GT(points[200].y, 19.0f);
}

TEST(ButtonSymbolsTest, TransportAndRoutingSymbolsFillTheirHeadsAndDots)
{
    const auto forward = symbol("forward");
    expectPoints(endPointsOf(forward.stroke), {{15, 20}, {85, 20}, {85, 10}, {85, 30}});
    // The head is a filled triangle with its tip at the shaft's end and its base 8 pixels back, 16
    // tall.
    expectPoints(endPointsOf(forward.fill), {{85, 20}, {77, 12}, {77, 28}});

    // With a 2-pixel line the shafts stop short of the heads.
    const auto forwardForward = symbol("forward/forward");
    // Both shafts end at 83, two pixels short of x = 85.
    expectPoints(endPointsOf(forwardForward.stroke), {{15, 12}, {83, 12}, {15, 28}, {83, 28}});

    const auto serial = symbol("serial");
    const auto dot = serial.fill.getBounds();
    // The dot sits three quarters across, 15 + 0.75 × 70 = 67.5, and is 14 wide.
    EXPECT_NEAR(dot.getCentreX(), 67.5f, 1e-3f);
    EXPECT_NEAR(dot.getCentreY(), 20.0f, 1e-3f);
    EXPECT_NEAR(dot.getWidth(), 14.0f, 1e-3f);

    const auto parallel = symbol("parallel4");
    EXPECT_NEAR(parallel.fill.getBounds().getCentreX(), 32.5f, 1e-3f);
    // The outer dot centres are 2 × 7.5 apart, plus one 14-pixel dot.
    EXPECT_NEAR(parallel.fill.getBounds().getHeight(), 2.0f * 7.5f + 14.0f, 1e-3f);
}

TEST(ButtonSymbolsTest, NamesCompareExactly)
{
    EXPECT_FALSE(ButtonSymbols::makeNamed("Sin", 100.0f, 40.0f, 1.0f));
    EXPECT_FALSE(ButtonSymbols::makeNamed("lowShelf", 100.0f, 40.0f, 1.0f));
    EXPECT_FALSE(ButtonSymbols::makeNamed("", 100.0f, 40.0f, 1.0f));
    EXPECT_TRUE(ButtonSymbols::makeNamed("lowshelf", 100.0f, 40.0f, 1.0f));
}

TEST(ButtonSymbolsTest, PowerSymbolIsAnEllipseOpenAtTheTopWithAStem)
{
    const juce::Rectangle<float> region(38.0f, 8.0f, 24.0f, 24.0f);
    const auto path = ButtonSymbols::makePower(region);
    const auto elements = elementsOf(path);
    expectPoint(elements[0].points[0], {50, 20});
    expectPoint(elements[1].points[0], {50, 8});
    EXPECT_EQ(elements[2].kind, PathElement::start);
    // The arc starts at 0.2 pi clockwise from 12 o'clock.
    const float pi = juce::MathConstants<float>::pi;
    // With radius 12 this start point is about (57.05, 10.29).
    expectPoint(elements[2].points[0], {50.0f + 12.0f * std::sin(0.2f * pi), 20.0f - 12.0f * std::cos(0.2f * pi)});
    const auto bounds = ui_test::drawnBoundsOf(path);
    EXPECT_NEAR(bounds.getX(), 38.0f, 1e-2f);
    EXPECT_NEAR(bounds.getRight(), 62.0f, 1e-2f);
    EXPECT_NEAR(bounds.getY(), 8.0f, 1e-2f);
    EXPECT_NEAR(bounds.getBottom(), 32.0f, 1e-2f);
}
} // namespace
