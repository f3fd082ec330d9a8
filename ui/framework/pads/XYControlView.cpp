/*
 * Turns mouse positions on a pad into host parameter writes, and host values back into a position.
 * The position lives in the atomic x and y (0..1, y up); setFromMouse writes them and both
 * parameters through each axis's connection, while showParameterValue only stores a position and
 * sets needsRepaint, which refresh turns into a repaint on the editor's timer. On release without
 * hold the pad returns to its rest position and writes that as well.
 */
#include "ui/framework/pads/XYControlView.h"

#include "ui/framework/containers/HostParameterConnection.h"
#include "ui/lookandfeel/UIColours.h"
#include "ui/lookandfeel/UIMetrics.h"

#include <algorithm>
#include <cmath>

namespace
{
using UIColours::white;
} // namespace

bool XYControlView::isBound() const noexcept
{
    // The connections are checked too: the container sets them only when the host state knows the
    // identifier.
    return xAxis != nullptr && yAxis != nullptr && xAxis->host != nullptr && yAxis->host != nullptr;
}

float XYControlView::valueFromPosition(float position, const XYAxis& axis) const
{
    return axis.valueAt(position);
}

float XYControlView::positionFromParameter(float value, const XYAxis& axis) const
{
    return axis.positionOf(value);
}

void XYControlView::setParameterFromPosition(float position, const XYAxis& axis)
{
    // Writes only through a bound connection; an unbound axis is skipped.
    if (axis.host != nullptr)
        axis.host->setValue(valueFromPosition(position, axis));
}

void XYControlView::showParameterValue(const XYAxis& axis, float value)
{
    (isXAxis(axis) ? x : y) = positionFromParameter(value, axis);
    // Only flags the change; refresh repaints at the next timer tick.
    needsRepaint = true;
}

void XYControlView::refresh()
{
    // exchange clears the flag as it reads it, so one change leads to one repaint.
    if (needsRepaint.exchange(false))
        repaint();
}

void XYControlView::setHold(bool shouldHold)
{
    hold = shouldHold;
    // Turning hold on leaves the pad where it is; turning it off moves it to rest at once.
    if (!hold)
    {
        x = restX;
        y = restY;
        if (isBound())
        {
            setParameterFromPosition(restX, *xAxis);
            setParameterFromPosition(restY, *yAxis);
        }
    }
}

void XYControlView::returnToRest()
{
    x = restX;
    y = restY;
    setParameterFromPosition(restX, *xAxis);
    setParameterFromPosition(restY, *yAxis);
}

void XYControlView::setFromMouse(const juce::MouseEvent& event)
{
    // Without a drag started by mouseDown, or without area, the position is left alone; this also
    // keeps the divisions below off a zero size.
    if (!dragging || getWidth() <= 0 || getHeight() <= 0)
        return;

    const float newX = std::clamp(event.position.x / static_cast<float>(getWidth()), 0.0f, 1.0f);
    // Screen y grows downward, so it is flipped: a point 30 pixels down a 120-high pad gives 1 -
    // 30/120 = 0.75.
    const float newY = std::clamp(1.0f - event.position.y / static_cast<float>(getHeight()), 0.0f, 1.0f);
    x = newX;
    y = newY;
    setParameterFromPosition(newX, *xAxis);
    setParameterFromPosition(newY, *yAxis);
    repaint();
}

void XYControlView::mouseDown(const juce::MouseEvent& event)
{
    // A pad without area has no position to take.
    if (event.mods.isRightButtonDown() || !isBound() || getWidth() <= 0 || getHeight() <= 0)
        return;
    // One drag is one undo step.
    xAxis->host->beginUndoStep();
    dragging = true;
    setFromMouse(event);
}

void XYControlView::mouseDrag(const juce::MouseEvent& event)
{
    if (!event.mods.isRightButtonDown())
        setFromMouse(event);
}

void XYControlView::mouseUp(const juce::MouseEvent& event)
{
    // A right button, a held pad or a release without a drag only ends the drag; the pad stays
    // where it is.
    if (event.mods.isRightButtonDown() || hold || !dragging)
    {
        dragging = false;
        return;
    }
    returnToRest();
    repaint();
    dragging = false;
}

void XYControlView::mouseEnter(const juce::MouseEvent&)
{
    // The handle grows while the mouse is over the pad.
    mouseOver = true;
    needsRepaint = true;
}

void XYControlView::mouseExit(const juce::MouseEvent&)
{
    mouseOver = false;
    needsRepaint = true;
}

void XYControlView::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    const float padX = x;
    const float padY = y;

    if (!drawOnlyWhileDragging || dragging)
    {
        if (backgroundTint)
        {
            const auto alphaFor = [](float position) {
                // Up to 70% opacity: position 0.5 gives round(0.7 * 0.5 * 255) = 89 of 255.
                return static_cast<juce::uint8>(std::lround(0.7f * std::clamp(position, 0.0f, 1.0f) * 255.0f));
            };
            // X tints with the accent colour and Y lays white over it, so both coordinates show in
            // one background.
            g.fillAll(UIColours::withAlphaByte(accentColour, alphaFor(padX)));
            g.fillAll(UIColours::withAlphaByte(white, alphaFor(padY)));
        }
        if (showHandle)
            drawHandle(g, w * padX, (1.0f - padY) * h);
    }
    drawOutline(g);
}

void XYControlView::drawHandle(juce::Graphics& g, float handleX, float handleY) const
{
    const float lineWidth = metrics().lineWidth();
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    const float diameter = lineWidth * (mouseOver ? 14.0f : 12.0f);
    const float radius = diameter / 2.0f;
    // Kept inside the pad; a pad smaller than the handle centres it.
    const float cx = std::max(radius, std::min(handleX, w - radius));
    const float cy = std::max(radius, std::min(handleY, h - radius));

    // A dimmed pad that shows its handle at rest (the performance pad) fades it like the other
    // controls' values; the crosshair by the same fraction.
    if (!backgroundTint)
    {
        g.setColour(UIColours::withAlphaByte(white, dimmed ? 0x1e : 0x4c));
        g.fillRect(cx - lineWidth / 2.0f, 0.0f, lineWidth, h);
        g.fillRect(0.0f, cy - lineWidth / 2.0f, w, lineWidth);
    }
    g.setColour(UIColours::dimmedIf(white, dimmed));
    g.fillEllipse(cx - radius, cy - radius, diameter, diameter);
    // The accent disc covers 90% of the white one, leaving a white rim.
    const float inner = 0.9f * diameter;
    g.setColour(UIColours::dimmedIf(accentColour, dimmed));
    g.fillEllipse(cx - inner / 2.0f, cy - inner / 2.0f, inner, inner);
}

void XYControlView::drawOutline(juce::Graphics& g) const
{
    g.setColour(white);
    g.drawRect(getLocalBounds().toFloat(), metrics().halfLineWidth());
}
