/*
 * Draws a tension curve from the host parameter's value, inside a white frame. When a live cell is
 * attached and liveTension differs, it also draws a fainter ghost curve from liveTension, and it
 * places dots at the marker heights. A left-button drag becomes one host-parameter gesture:
 * mouseDown records the press point and value, mouseDrag writes the press value plus the diagonal
 * distance moved, and mouseUp ends the gesture. Hover changes only set dirty and leave the repaint
 * to the container.
 */
#include "ui/views/SimpleCurveView.h"

#include "ui/lookandfeel/UIMetrics.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int simpleCurveSegments = 100;
constexpr std::uint8_t simpleCurveDimmedAlpha = 0x1A;
// Projects a drag onto the down-right diagonal.
constexpr float simpleCurveDiagonal = 0.7071f;
} // namespace

SimpleCurveView::~SimpleCurveView() = default;

float SimpleCurveView::shape(float q, float k) noexcept
{
    // Example: k = 0.5 and q = 0.5 give (0.5 - 0.25) / (0.5 - 0.5 + 1) = 0.25, and k = 0 gives the
    // straight line s = q. The denominator can reach zero, so callers must expect non-finite
    // results.
    return (q - q * k) / (k - 2.0f * std::abs(q) * k + 1.0f);
}

float SimpleCurveView::positionOfHeight(float o, float k) noexcept
{
    // Example: k = 0.5 and o = 0.25 give 1.5 * 0.25 / (0.25 + 1 - 0.5) = 0.5, which undoes the
    // shape example at q = 0.5.
    return (k + 1.0f) * o / (2.0f * k * std::abs(o) + 1.0f - k);
}

void SimpleCurveView::drawCurve(juce::Graphics& g, juce::Rectangle<float> area, float k, float alpha,
                                bool emphasis) const
{
    // An empty clip leaves nothing to draw, and a non-finite tension yields no usable points.
    if (g.getClipBounds().isEmpty() || !std::isfinite(k))
        return;
    const float x = area.getX();
    const float y = area.getY();
    const float w = area.getWidth();
    const float h = area.getHeight();
    const float heightShare = bipolar ? 0.5f : 1.0f;

    juce::Path curve;
    // The first point (x, h) and the last point, the area's top-right corner, are fixed rather
    // than taken from shape.
    curve.startNewSubPath(x, h);
    for (int i = 0; i < simpleCurveSegments; ++i)
    {
        const float p = static_cast<float>(i) / static_cast<float>(simpleCurveSegments);
        // Bipolar maps p from 0..1 onto q from -1..1 and halves the height share, so s from -1..1
        // still fills the full height; s = 0 lands at mid-height.
        const float q = bipolar ? 2.0f * p - 1.0f : p;
        const float s = shape(q, k);
        // A non-finite point is skipped, and the line joins its finite neighbours instead.
        if (std::isfinite(s))
            curve.lineTo(w * p + x, (1.0f - s) * heightShare * h + y);
    }
    curve.lineTo(w + x, y);

    const float lineWidth = UIMetrics::of(*this).lineWidth();
    // Dimmed overrides the caller's alpha with a fixed faint one.
    g.setColour(dimmed ? accentColour.withAlpha(simpleCurveDimmedAlpha) : accentColour.withAlpha(alpha));
    g.strokePath(curve, juce::PathStrokeType(lineWidth * (emphasis && hover ? 2.2f : 1.8f),
                                             juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void SimpleCurveView::drawMarkers(juce::Graphics& g, float tension) const
{
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    const float dot = 5.0f * UIMetrics::of(*this).lineWidth();
    g.setColour(UIColours::dimmedIf(accentColour, dimmed));

    // The count is clamped to the array size, so the indexing below stays in range.
    const int count = std::clamp(markerCount, 0, maximumMarkers);
    for (int i = 0; i < count; ++i)
    {
        const float o = markerValues[static_cast<std::size_t>(i)];
        // Written as a negation so that NaN, which fails both comparisons, is skipped too.
        if (!(o >= -1.0f && o <= 1.0f))
            continue;
        const auto drawnBefore = markerValues.begin() + i;
        // A value equal to an earlier marker would draw the same dot again, so only its first
        // occurrence is drawn.
        if (std::find(markerValues.begin(), drawnBefore, o) != drawnBefore)
            continue;
        float u = positionOfHeight(o, tension);
        float v = o;
        if (bipolar)
        {
            // Bipolar moves both height and position from -1..1 into 0..1; for example, o = -1
            // becomes v = 0, the bottom edge.
            v = 0.5f * o + 0.5f;
            u = 0.5f * u + 0.5f;
        }
        if (std::isfinite(u))
            g.fillEllipse(width * u - dot / 2.0f, (1.0f - v) * height - dot / 2.0f, dot, dot);
    }
}

void SimpleCurveView::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    if (hostParameter != nullptr)
    {
        const float tension = hostParameter->convertFrom0to1(hostParameter->getValue());
        drawCurve(g, bounds, tension, 0.5f, true);
        // Any NaN counts as a difference. The ghost uses the stored liveTension, and live only has
        // to be non-null.
        const bool ghostDiffers = liveTension != tension || std::isnan(liveTension) || std::isnan(tension);
        if (live != nullptr && ghostDiffers)
            drawCurve(g, bounds, liveTension, 0.2f, false);
        // Dots come from markerValues and need only a non-null marker cell.
        if (marker != nullptr)
            drawMarkers(g, tension);
    }
    g.setColour(UIColours::dimmedIf(juce::Colour(0xffffffff), dimmed));
    g.drawRect(bounds, UIMetrics::of(*this).halfLineWidth());
}

void SimpleCurveView::mouseEnter(const juce::MouseEvent&)
{
    hover = true;
    dirty = true;
}

void SimpleCurveView::mouseExit(const juce::MouseEvent&)
{
    hover = false;
    dirty = true;
}

void SimpleCurveView::mouseDown(const juce::MouseEvent& event)
{
    // A right click or a missing parameter starts no gesture, so mouseDrag then finds none active.
    if (event.mods.isRightButtonDown() || hostParameter == nullptr)
        return;
    gesture.begin(state);
    pressX = event.x;
    pressY = event.y;
    // The press value is kept in the parameter's own range, and the drag adds to it in those
    // units.
    valueAtPress = hostParameter->convertFrom0to1(hostParameter->getValue());
}

void SimpleCurveView::mouseDrag(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown() || !gesture.isActive())
        return;
    // 0.7071 * (dx + dy) projects the drag onto the down-right diagonal; moving 10 right and 10
    // down gives about 14.1.
    const float distance =
        simpleCurveDiagonal * static_cast<float>(event.y) + simpleCurveDiagonal * static_cast<float>(event.x) -
        (simpleCurveDiagonal * static_cast<float>(pressY) + simpleCurveDiagonal * static_cast<float>(pressX));
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    // Example: a 300 by 400 view has a half diagonal of 250, so 250 pixels along the diagonal adds
    // 1; a zero-size view writes nothing.
    const float halfDiagonal = 0.5f * std::sqrt(width * width + height * height);
    if (halfDiagonal > 0.0f)
        gesture.write(hostParameter, valueAtPress + distance / halfDiagonal);
}

void SimpleCurveView::mouseUp(const juce::MouseEvent&)
{
    gesture.end();
}

void SimpleCurveView::mouseDoubleClick(const juce::MouseEvent&)
{
    // Writes defaultValue through writeOnce on its own, outside the drag gesture.
    HostParameterGesture::writeOnce(state, hostParameter, defaultValue);
}
