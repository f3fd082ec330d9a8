/*
 * Turns a juce::Path into a flat list of tagged elements with their points, so tests can compare a
 * drawing's geometry with the coordinates it promises. endPointsOf keeps only where each element
 * ends, and drawnBoundsOf measures the flattened outline. expectPoint and expectPoints compare
 * points within a tolerance. Every helper walks the path afresh and keeps no state.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace ui_test
{
// A path as the list of its elements, to compare with the coordinates a drawing promises.
struct PathElement
{
    // Kind matches the path iterator's five element types one for one.
    enum Kind
    {
        start,
        line,
        quadratic,
        cubic,
        close
    };
    Kind kind;
    // Holds, in order, one point for start and line, control then end for quadratic, two controls
    // then end for cubic, and none for close.
    std::vector<juce::Point<float>> points;
};

inline std::vector<PathElement> elementsOf(const juce::Path& path)
{
    std::vector<PathElement> elements;
    // The plain iterator gives elements as stored, without flattening, so control points come
    // through unchanged.
    juce::Path::Iterator it(path);
    while (it.next())
    {
        switch (it.elementType)
        {
        case juce::Path::Iterator::startNewSubPath:
            elements.push_back({PathElement::start, {{it.x1, it.y1}}});
            break;
        case juce::Path::Iterator::lineTo:
            elements.push_back({PathElement::line, {{it.x1, it.y1}}});
            break;
        case juce::Path::Iterator::quadraticTo:
            elements.push_back({PathElement::quadratic, {{it.x1, it.y1}, {it.x2, it.y2}}});
            break;
        case juce::Path::Iterator::cubicTo:
            elements.push_back({PathElement::cubic, {{it.x1, it.y1}, {it.x2, it.y2}, {it.x3, it.y3}}});
            break;
        case juce::Path::Iterator::closePath:
            elements.push_back({PathElement::close, {}});
            break;
        }
    }
    return elements;
}

// The end point of every element that has one, in order.
inline std::vector<juce::Point<float>> endPointsOf(const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    // Close elements carry no points and are skipped; for the rest the last point is the end,
    // since control points come first: moveTo (0,0), quadraticTo (5,5)-(10,0), close gives (0,0),
    // (10,0).
    for (const auto& element : elementsOf(path))
        if (!element.points.empty())
            points.push_back(element.points.back());
    return points;
}

// The bounds of the drawn outline (curves flattened), not of the control points.
inline juce::Rectangle<float> drawnBoundsOf(const juce::Path& path)
{
    // The extremes start at opposite limits, so the first point seen sets all four.
    float left = std::numeric_limits<float>::max(), top = left;
    float right = std::numeric_limits<float>::lowest(), bottom = right;
    // A fine flattening tolerance of 0.01 keeps segment ends close to the true curve; both ends of
    // each segment are taken.
    for (juce::PathFlatteningIterator it(path, {}, 0.01f); it.next();)
        for (const juce::Point<float> p : {juce::Point<float>(it.x1, it.y1), juce::Point<float>(it.x2, it.y2)})
        {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    return juce::Rectangle<float>::leftTopRightBottom(left, top, right, bottom);
}

inline void expectPoint(juce::Point<float> actual, juce::Point<float> expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "expected (" << expected.x << ", " << expected.y << ")";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "expected (" << expected.x << ", " << expected.y << ")";
}

inline void expectPoints(const std::vector<juce::Point<float>>& actual,
                         const std::vector<juce::Point<float>>& expected, float tolerance = 1e-3f)
{
    // ASSERT stops here on a size mismatch, so the loop never indexes past either vector.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
    {
        SCOPED_TRACE(i);
        expectPoint(actual[i], expected[i], tolerance);
    }
}
} // namespace ui_test
