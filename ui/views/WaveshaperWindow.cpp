/*
 * Draws a waveshaper transfer curve on a -1.6..+1.6 field and turns left-button drags into writes
 * to two host parameters. xOf and yOf map values to pixels for the grid, the bias line and the
 * curve. The grid path is built on the first paint after resized clears it. mouseDown records the
 * start values, mouseDrag writes offsets from them, and mouseUp ends the gesture.
 */
#include "ui/views/WaveshaperWindow.h"

#include "ui/lookandfeel/UIColours.h"
#include "ui/views/ViewBindings.h"
#include "ui/views/WaveshaperShapes.h"

namespace
{
constexpr float shaperHalfRange = WaveshaperShapes::halfRange;
} // namespace

WaveshaperWindow::WaveshaperWindow(Parameter* vertical, Parameter* horizontal)
    : verticalParameter(vertical), horizontalParameter(horizontal)
{
}

float WaveshaperWindow::xOf(float input) const noexcept
{
    const float w = static_cast<float>(getWidth());
    // For a width of 320, input 1 lands at 160 + 320 / 3.2 = 260, and -1.6 lands at 0.
    return w / 2.0f + w * input / (2.0f * shaperHalfRange);
}

float WaveshaperWindow::yOf(float output) const noexcept
{
    const float h = static_cast<float>(getHeight());
    // Outputs grow upwards, so output +1.6 is at the top edge, y = 0.
    return h / 2.0f - h * output / (2.0f * shaperHalfRange);
}

void WaveshaperWindow::resized()
{
    // Dropping the cached grid makes the next drawGrid rebuild it for the new size.
    gridPath.clear();
}

juce::Path WaveshaperWindow::transferCurve() const
{
    juce::Path curve;
    const auto points = WaveshaperShapes::transferPoints(shape, drive, foldDepth, foldRate);
    if (points.empty())
        return curve;
    // The extra end points at the left and right edges extend the curve across the whole width.
    curve.startNewSubPath(0.0f, yOf(-1.0f));
    for (const auto& point : points)
        curve.lineTo(xOf(point.x), yOf(point.y));
    curve.lineTo(static_cast<float>(getWidth()), yOf(1.0f));
    return curve;
}

void WaveshaperWindow::drawGrid(juce::Graphics& g)
{
    if (gridPath.isEmpty())
    {
        const float w = static_cast<float>(getWidth());
        const float h = static_cast<float>(getHeight());
        for (const float mark : {0.0f, -1.0f, 1.0f})
        {
            gridPath.addLineSegment({xOf(mark), 0.0f, xOf(mark), h}, 0.0f);
            gridPath.addLineSegment({0.0f, yOf(mark), w, yOf(mark)}, 0.0f);
        }
    }
    g.setColour(UIColours::mutedGrey);
    g.strokePath(gridPath, juce::PathStrokeType(metrics().halfLineWidth()));
}

void WaveshaperWindow::paint(juce::Graphics& g)
{
    const auto& m = metrics();
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());

    drawGrid(g);

    // The bias line shows only when a vertical host parameter is bound.
    if (verticalHost != nullptr)
    {
        g.setColour(UIColours::white);
        g.drawLine(0.0f, yOf(bias), w, yOf(bias), m.lineWidth());
    }

    g.setColour(UIColours::dimmedIf(curveColour, curveDimmed));
    g.strokePath(transferCurve(), juce::PathStrokeType(1.5f * m.lineWidth(), juce::PathStrokeType::curved,
                                                       juce::PathStrokeType::rounded));

    g.setColour(UIColours::white);
    g.drawRect(0.0f, 0.0f, w, h, m.halfLineWidth());
}

void WaveshaperWindow::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        return;
    // The gesture begins on every non-right press, even without both parameters, so that mouseUp's
    // end always has a begin to pair with.
    gesture.begin(state);
    dragging = hasBothParameters();
    if (!dragging)
        return;
    dragStart = event.position;
    // Start values are in parameter units; a missing parameter reads as 0.
    startVertical = ViewBindings::hostValue(verticalHost);
    startHorizontal = ViewBindings::hostValue(horizontalHost);
}

void WaveshaperWindow::mouseDrag(const juce::MouseEvent& event)
{
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    // The host pointers are public and are checked again here. A zero size would divide by zero
    // below.
    if (event.mods.isRightButtonDown() || !dragging || !hasBothParameters() || w <= 0.0f || h <= 0.0f)
        return;
    // With height 320, a drag of 100 pixels upwards is one output unit and adds 100. With width
    // 320, 100 pixels to the right adds 0.5.
    const auto moved = event.position - dragStart;
    // One output unit up is 100 of the vertical parameter; the width is 1.6 of the horizontal.
    gesture.write(verticalHost, startVertical - moved.y / (h / (2.0f * shaperHalfRange)) * 100.0f);
    gesture.write(horizontalHost, startHorizontal + moved.x / (w / shaperHalfRange));
}

void WaveshaperWindow::mouseUp(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        return;
    dragging = false;
    gesture.end();
}
