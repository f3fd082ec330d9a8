/*
 * Draws rows from an attached TableSource into cached paths: one for the 3D stack, one for the
 * current row and one for the 2D grid. refresh compares the source's flags and the engine's live
 * cells against cached values and clears only the paths they affect. paint then rebuilds whichever
 * path is empty. resized clears all three paths, since they hold pixel coordinates. A press or
 * drag writes both host parameters within one gesture.
 */
#include "ui/views/TableCurvesWindow.h"

#include "ui/framework/containers/EngineCells.h"
#include "ui/lookandfeel/UIColours.h"
#include "ui/views/ViewBindings.h"

#include <algorithm>
#include <cmath>

namespace
{
// Far more rows than any table holds; keeps the conversion defined for absurd counts.
constexpr float tableRowLimit = 65536.0f;

// A non-finite count or one below 1 gives one row, and larger counts are capped; 7.9 truncates to
// 7.
unsigned tableRowsFrom(float count)
{
    return std::isfinite(count) && count >= 1.0f ? static_cast<unsigned>(std::min(count, tableRowLimit)) : 1u;
}
} // namespace

TableCurvesWindow::TableCurvesWindow(Style windowStyle) : style(windowStyle), threeD(windowStyle.startsInThreeD) {}

void TableCurvesWindow::clearCurves()
{
    stackPath.clear();
    rowPath.clear();
}

void TableCurvesWindow::resized()
{
    clearCurves();
    gridPath.clear();
}

void TableCurvesWindow::setThreeD(bool shouldShowStack)
{
    if (threeD == shouldShowStack)
        return;
    threeD = shouldShowStack;
    // The current row sits at another height in the stack.
    clearCurves();
    repaint();
}

void TableCurvesWindow::refresh()
{
    bool changed = false;
    // The changed flag is consumed here, so each table change is taken once.
    if (source.isAttached() && *source.changed)
    {
        clearCurves();
        rowCount = tableRowsFrom(*source.rowCount);
        // Example: 64 rows with maximumDrawnRows 5 stack only 5.
        drawnRows = std::min(rowCount, style.maximumDrawnRows);
        *source.changed = false;
        changed = true;
    }
    if (mainLive != nullptr)
        if (const float live = EngineCells::read(mainLive); ViewBindings::differs(live, cachedMainLive))
        {
            // The main live value only moves the current row, so the stack stays valid.
            rowPath.clear();
            cachedMainLive = live;
            changed = true;
        }
    if (secondLive != nullptr)
        if (const float live = EngineCells::read(secondLive); ViewBindings::differs(live, cachedSecondLive))
        {
            // A change of the second value clears both the stack and the row.
            clearCurves();
            cachedSecondLive = live;
            changed = true;
        }
    // The redraw flag counts only when the style follows it, and it is cleared once taken.
    if (style.followsRedrawFlag && source.isAttached() && source.redraw != nullptr && *source.redraw)
    {
        clearCurves();
        *source.redraw = false;
        changed = true;
    }
    if (changed)
        repaint();
}

float TableCurvesWindow::curveY(float value, float base, float scale) const noexcept
{
    // Example: value 1 with base 0.5 and scale 0.45 lands at 0.05 of the height; larger values
    // rise.
    return (base - value * scale) * static_cast<float>(getHeight());
}

void TableCurvesWindow::addRowCurve(float t, juce::Path& path) const
{
    if (!source.isAttached())
        return;
    // A NaN position falls back to 0, the first row.
    const float position = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
    const unsigned lastRow = rowCount - 1;
    const float u = position * static_cast<float>(lastRow);
    // Example: 5 rows and t = 0.6 give u = 2.4, rows 2 and 3, and weight 0.4; the min keeps
    // rounding within the last row.
    const unsigned lower = std::min(static_cast<unsigned>(std::floor(u)), lastRow);
    const unsigned upper = std::min(static_cast<unsigned>(std::ceil(u)), lastRow);
    const float weight = u - static_cast<float>(lower);
    // The depth is 1 for the first row and 0 for the last, and a single row sits at 0.5.
    const float depth = rowCount == 1 ? 0.5f : 1.0f - u / static_cast<float>(lastRow);

    const float drawn = static_cast<float>(drawnRows);
    // Example: 5 drawn rows with depth 1 give a base of 6/7, near the bottom, and depth 0 gives
    // 1/7; in 2D every row is centred.
    const float base = threeD ? (drawn * depth + 1.0f) / (drawn + 2.0f) : 0.5f;
    const float scale = threeD ? 0.38f / drawn : 0.45f;
    // Row r starts at r * rowLength floats, so the owner must provide at least rowCount full rows.
    const float* lowerRow = source.samples + static_cast<std::size_t>(lower) * rowLength;
    const float* upperRow = source.samples + static_cast<std::size_t>(upper) * rowLength;
    const auto valueAt = [&](unsigned s) { return (1.0f - weight) * lowerRow[s] + weight * upperRow[s]; };

    const float w = static_cast<float>(getWidth());
    path.startNewSubPath(0.0f, curveY(valueAt(0), base, scale));
    for (unsigned s = 1; s < rowLength; ++s)
        path.lineTo(static_cast<float>(s) / static_cast<float>(rowLength) * w, curveY(valueAt(s), base, scale));
}

std::vector<float> TableCurvesWindow::stackPositions() const
{
    std::vector<float> positions;
    // With at most one drawn row, only the first row is stacked, which avoids dividing by zero
    // below.
    if (drawnRows <= 1)
        return {0.0f};
    for (unsigned row = 0; row < drawnRows; ++row)
        positions.push_back(static_cast<float>(row) / static_cast<float>(drawnRows - 1));
    return positions;
}

void TableCurvesWindow::drawGrid(juce::Graphics& g)
{
    // The grid is built once per size, and resized clears it.
    if (gridPath.isEmpty())
    {
        const float w = static_cast<float>(getWidth());
        const float h = static_cast<float>(getHeight());
        const float cx = w / 2.0f;
        const float cy = h / 2.0f;
        // Centre lines plus quarter lines in each direction.
        gridPath.addLineSegment({cx, 0.0f, cx, h}, 0.0f);
        gridPath.addLineSegment({0.0f, cy, w, cy}, 0.0f);
        gridPath.addLineSegment({0.0f, cy - h / 4.0f, w, cy - h / 4.0f}, 0.0f);
        gridPath.addLineSegment({0.0f, cy + h / 4.0f, w, cy + h / 4.0f}, 0.0f);
        gridPath.addLineSegment({cx - w / 4.0f, 0.0f, cx - w / 4.0f, h}, 0.0f);
        gridPath.addLineSegment({cx + w / 4.0f, 0.0f, cx + w / 4.0f, h}, 0.0f);
    }
    g.setColour(UIColours::mutedGrey);
    g.strokePath(gridPath, juce::PathStrokeType(metrics().halfLineWidth()));
}

void TableCurvesWindow::paint(juce::Graphics& g)
{
    const auto& m = metrics();
    if (threeD && source.isAttached())
    {
        // The stack is rebuilt only after something has cleared it.
        if (stackPath.isEmpty())
            for (const float t : stackPositions())
                addRowCurve(t, stackPath);
        g.setColour(colour);
        g.strokePath(stackPath, juce::PathStrokeType(m.lineWidth()));
    }
    else if (!threeD && style.gridInTwoD)
    {
        drawGrid(g);
    }

    if (source.isAttached())
    {
        if (rowPath.isEmpty())
            addRowCurve(cachedMainLive, rowPath);
        g.setColour(UIColours::white);
        g.strokePath(rowPath, juce::PathStrokeType(1.5f * m.lineWidth()));
    }

    g.setColour(UIColours::white);
    g.drawRect(getLocalBounds().toFloat(), m.halfLineWidth());
}

void TableCurvesWindow::applyMouse(const juce::MouseEvent& event)
{
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    // A zero-size view writes nothing, avoiding division by zero.
    if (w <= 0.0f || h <= 0.0f)
        return;
    // Example: with a height of 200 and y 50 the main value is 75; with a width of 400 and x 100
    // the second value is -50.
    gesture.write(mainHost, (1.0f - event.position.y / h) * 100.0f);
    gesture.write(secondHost, event.position.x * 200.0f / w - 100.0f);
}

void TableCurvesWindow::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        return;
    gesture.begin(state);
    applyMouse(event);
}

void TableCurvesWindow::mouseDrag(const juce::MouseEvent& event)
{
    if (!event.mods.isRightButtonDown() && gesture.isActive())
        applyMouse(event);
}

void TableCurvesWindow::mouseUp(const juce::MouseEvent& event)
{
    // A right-button release leaves the gesture running.
    if (!event.mods.isRightButtonDown())
        gesture.end();
}
