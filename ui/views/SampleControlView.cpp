/*
 * Owns the three markers as child SampleCursor components and lays them out from their stored
 * positions in resized. A cursor's drag calls back into this view, which forwards the position to
 * the delegate by marker and then re-lays out and repaints, so the marker and the shaded region
 * follow. paint draws only the region and the anchor line; the markers paint themselves.
 */
#include "ui/views/SampleControlView.h"

#include "ui/lookandfeel/UIMetrics.h"

#include <array>

namespace
{
// Which way a marker's bracket opens, and its colour.
struct SampleMarkerStyle
{
    int kind;
    juce::Colour colour;
};

// Start, end and region start, in marker order.
const std::array sampleMarkerStyles{SampleMarkerStyle{SampleCursor::opensRight, juce::Colour(0xffff6759)},
                                    SampleMarkerStyle{SampleCursor::opensLeft, juce::Colour(0xffffcc00)},
                                    SampleMarkerStyle{SampleCursor::opensRight, juce::Colour(0xffffa600)}};
} // namespace

SampleControlView::SampleControlView(SampleControlViewDelegate* markerDelegate) : delegate(markerDelegate)
{
    // The view takes no clicks itself but lets its cursors receive them.
    setInterceptsMouseClicks(false, true);
    // at() throws if cursorCount exceeds the three styles. Children added later sit in front, so
    // adding them in reverse puts the start marker in front.
    for (int i = 0; i < cursorCount; ++i)
    {
        const auto& style = sampleMarkerStyles.at(static_cast<std::size_t>(i));
        cursors.push_back(std::make_unique<SampleCursor>(i, style.kind, style.colour, this));
    }
    // The start marker lies on top.
    for (auto cursor = cursors.rbegin(); cursor != cursors.rend(); ++cursor)
        addAndMakeVisible(**cursor);
    cursor(regionStartMarker).setVisible(showRegion);
}

SampleControlView::~SampleControlView() = default;

void SampleControlView::cursorMoved(int cursorIndex, float position)
{
    if (delegate != nullptr)
    {
        if (cursorIndex == startMarker)
            delegate->startMoved(position);
        else if (cursorIndex == endMarker)
            delegate->endMoved(position);
        else if (cursorIndex == regionStartMarker)
            delegate->regionStartMoved(position);
    }
    // resized moves the dragged cursor to its new position, and repaint redraws the region that
    // follows the markers.
    resized();
    repaint();
}

void SampleControlView::cursorGrabbed(int)
{
    if (delegate != nullptr)
        delegate->markerDragStarted();
}

void SampleControlView::cursorReleased(int)
{
    if (delegate != nullptr)
        delegate->markerDragEnded();
}

void SampleControlView::setRegionShown(bool shown)
{
    showRegion = shown;
    cursor(regionStartMarker).setVisible(shown);
}

void SampleControlView::resized()
{
    const float markerWidth = UIMetrics::of(*this).lineWidth() * cursorWidth;
    const auto width = static_cast<float>(getWidth());
    for (const auto& marker : cursors)
    {
        // Example: width 400, position 0.5 and line width 1 give a 7-wide marker at 200, or at 193
        // for one opening left, so that its closed side meets the position.
        float x = width * marker->position;
        if (marker->kind == SampleCursor::opensLeft)
            x -= markerWidth;
        marker->setBounds(static_cast<int>(x), 0, static_cast<int>(markerWidth), getHeight());
    }
}

void SampleControlView::paint(juce::Graphics& g)
{
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    if (showRegion)
    {
        const float a = cursor(regionStartMarker).position;
        const float b = cursor(endMarker).position;
        // The top edge shrinks by k from each side: a = 0.2, b = 0.6, width 100 and shape 1 give k
        // = 20, so both top corners meet at 40 and the region becomes a triangle.
        const float k = (b - a) * width * 0.5f * regionShape;
        juce::Path region;
        region.startNewSubPath(width * a, height);
        region.lineTo(width * b, height);
        region.lineTo(width * b - k, 0.0f);
        region.lineTo(width * a + k, 0.0f);
        region.closeSubPath();
        g.setColour(UIColours::withAlphaByte(UIColours::accent, dimmed ? 0x14 : 0x33));
        g.fillPath(region);
    }
    if (showAnchor)
    {
        const float lineWidth = UIMetrics::of(*this).lineWidth();
        g.setColour(UIColours::dimmedIf(juce::Colour(0xffffa600), dimmed));
        // A bar one line width wide, centred on the anchor's fraction of the width.
        g.fillRect(juce::Rectangle<float>(width * anchor - 0.5f * lineWidth, 0.0f, lineWidth, height));
    }
}
