/*
 * A draggable marker bracket. A left press starts a drag and tells the delegate, each drag reports
 * the pointer's clamped fraction of the parent's width, and the release tells the delegate that
 * the drag ended. The cursor does not move itself; its parent lays it out from position.
 */
#include "ui/views/SampleCursor.h"

#include "ui/lookandfeel/UIMetrics.h"

#include <algorithm>

SampleCursor::SampleCursor(int cursorIndex, int cursorKind, juce::Colour colour, SampleCursorDelegate* cursorDelegate)
    : kind(cursorKind), index(cursorIndex), delegate(cursorDelegate)
{
    accentColour = colour;
}

void SampleCursor::mouseDown(const juce::MouseEvent& event)
{
    // Only the left button grabs; other presses leave dragging false, so the following drag and
    // release do nothing.
    if (!event.mods.isLeftButtonDown())
        return;
    dragging = true;
    if (delegate != nullptr)
        delegate->cursorGrabbed(index);
    repaint();
}

void SampleCursor::mouseDrag(const juce::MouseEvent& event)
{
    auto* parent = getParentComponent();
    if (!dragging || parent == nullptr || parent->getWidth() <= 0)
        return;
    // Measured in the parent's coordinates, because the parent moves the cursor itself during the
    // drag.
    const float x = event.getEventRelativeTo(parent).position.x;
    // Clamped so that a pointer beyond either edge pins the marker at 0 or 1.
    position = std::clamp(x / static_cast<float>(parent->getWidth()), 0.0f, 1.0f);
    if (delegate != nullptr)
        delegate->cursorMoved(index, position);
}

void SampleCursor::mouseUp(const juce::MouseEvent&)
{
    if (!dragging)
        return;
    dragging = false;
    if (delegate != nullptr)
        delegate->cursorReleased(index);
    repaint();
}

void SampleCursor::paint(juce::Graphics& g)
{
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    // Light neutral while being dragged, the accent otherwise.
    const auto colour = UIColours::dimmedIf(dragging ? UIColours::lightNeutral : accentColour, dimmed);

    juce::Path bracket;
    if (kind == opensRight)
    {
        bracket.startNewSubPath(w, 0.0f);
        bracket.lineTo(0.0f, 0.0f);
        bracket.lineTo(0.0f, h);
        bracket.lineTo(w, h);
    }
    else
    {
        bracket.startNewSubPath(0.0f, 0.0f);
        bracket.lineTo(w, 0.0f);
        bracket.lineTo(w, h);
        bracket.lineTo(0.0f, h);
    }
    g.setColour(colour);
    g.strokePath(bracket, juce::PathStrokeType(2.0f * UIMetrics::of(*this).lineWidth(), juce::PathStrokeType::mitered,
                                               juce::PathStrokeType::butt));

    // The gradient runs from the bracket's closed side at full colour to transparent at its open
    // side.
    const float barX = kind == opensRight ? 0.0f : w;
    g.setGradientFill(juce::ColourGradient(colour, barX, 0.0f, colour.withAlpha(0.0f), w - barX, 0.0f, false));
    g.fillAll();
}
