/*
 * Paints and edits one compressor band. paint draws the threshold zones when shown, then the level
 * bar and mark unless dimmed, then the frame. Mouse handlers turn the pointer height into a 0..1
 * position, gripAt picks which thresholds it takes in decibels, and the ThresholdPairDrag moves
 * the parameters from mouseDown to mouseUp. mouseMove and mouseExit only change which lines are
 * highlighted, and paint thickens those lines.
 */
#include "ui/views/MultibandCompressorBandView.h"

#include "ui/lookandfeel/UIColours.h"
#include "ui/views/DynamicsPlot.h"
#include "ui/views/ViewBindings.h"

#include <cmath>

namespace
{
// Presses this close to a line take that line.
constexpr float bandGripDecibels = 3.0f;
} // namespace

MultibandCompressorBandView::MultibandCompressorBandView()
    : alternateBarColour(UIColours::scaledChannels(UIColours::lightNeutral, UIColours::fiveSevenths))
{
    // Fills the two zone shades, which only setAccentColour sets, from the starting accent.
    setAccentColour(accentColour);
}

void MultibandCompressorBandView::setAccentColour(juce::Colour colour)
{
    accentColour = colour;
    // The upper zone takes the accent with its channels scaled by five sevenths, and the lower
    // zone takes the accent moved towards white by that same factor.
    upperZoneShade = UIColours::scaledChannels(colour, UIColours::fiveSevenths);
    lowerZoneShade = UIColours::towardsWhite(colour, UIColours::fiveSevenths);
    repaint();
}

void MultibandCompressorBandView::setThresholdParameters(juce::RangedAudioParameter* upper,
                                                         juce::RangedAudioParameter* lower)
{
    drag.setParameters(upper, lower);
}

void MultibandCompressorBandView::paint(juce::Graphics& g)
{
    const auto& m = metrics();
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());

    if (display.showThresholds)
        drawZones(g, w, h);

    if (!dimmed)
    {
        // The bar is eight line widths wide, centred, and filled up from the bottom to the level's
        // clamped position.
        const float barWidth = 8.0f * m.lineWidth();
        const float left = (w - barWidth) / 2.0f;
        const float level = DynamicsPlot::clampedPositionOf(cachedLevel);
        g.setColour(display.alternateMeterColours ? alternateBarColour : barColour);
        g.fillRect(left, (1.0f - level) * h, barWidth, h * level);

        // The mark is a band two line widths tall whose top edge sits at the mark's position; the
        // alternate colours draw it at half alpha.
        const float mark = DynamicsPlot::clampedPositionOf(cachedMark);
        g.setColour(display.alternateMeterColours ? UIColours::withAlphaByte(markColour, 0x80) : markColour);
        g.fillRect(left, (1.0f - mark) * h, barWidth, 2.0f * m.lineWidth());
    }

    // The frame is drawn last, over the zones and the bar.
    DynamicsPlot::drawFrame(g, w, h, UIColours::white, 0.5f * m.lineWidth());
}

void MultibandCompressorBandView::drawZones(juce::Graphics& g, float width, float height) const
{
    const auto& m = metrics();
    const float fillAlpha = display.faintFills ? faintFillAlpha : strongFillAlpha;
    const auto lineColour = dimmed ? UIColours::withAlphaByte(UIColours::white, 0x80) : UIColours::white;
    // Highlighted lines are drawn at double width, except while the view is dimmed.
    const auto lineThickness = [&m, this](bool highlighted) {
        return m.lineWidth() * (!dimmed && highlighted ? 2.0f : 1.0f);
    };

    if (display.showUpperSection)
    {
        // The upper zone fills from the top of the view down to the upper threshold's line.
        const float y = (1.0f - DynamicsPlot::clampedPositionOf(values[upperThreshold])) * height;
        g.setColour(upperZoneShade.withAlpha(fillAlpha));
        g.fillRect(0.0f, 0.0f, width, y);
        g.setColour(lineColour);
        g.drawLine(0.0f, y, width, y, lineThickness(upperHighlighted));
        // A negative spacing steps the ratio lines upwards: line y 100 and ratio 4 give lines at
        // 75, 50, 25 and 0, and the rest of the eight fall above the view.
        if (display.showRatioLines && values[upperRatio] > 0.0f)
            drawRatioLines(g, width, y, -y / values[upperRatio]);
    }
    if (display.showLowerSection)
    {
        const float lower = DynamicsPlot::clampedPositionOf(values[lowerThreshold]);
        const float y = (1.0f - lower) * height;
        g.setColour(lowerZoneShade.withAlpha(fillAlpha));
        g.fillRect(0.0f, y, width, height * lower);
        g.setColour(lineColour);
        g.drawLine(0.0f, y, width, y, lineThickness(lowerHighlighted));
        // Below the lower line, the spacing is the gap to the bottom divided by the ratio, so
        // ratio 1 puts the first ratio line on the bottom edge.
        if (display.showRatioLines && values[lowerRatio] > 0.0f)
            drawRatioLines(g, width, y, (height - y) / values[lowerRatio]);
    }
}

void MultibandCompressorBandView::drawRatioLines(juce::Graphics& g, float width, float lineY, float spacing) const
{
    // Each successive line gets alpha/step; with strong fills that is 0.8, 0.4, about 0.27, and so
    // on down to 0.1 at step 8.
    const float alpha = display.faintFills ? 0.4f : 0.8f;
    const float thickness = 0.5f * metrics().halfLineWidth();
    for (int step = 1; step <= ratioLineCount; ++step)
    {
        const float y = lineY + spacing * static_cast<float>(step);
        g.setColour(UIColours::lightNeutral.withAlpha(alpha / static_cast<float>(step)));
        g.drawLine(0.0f, y, width, y, thickness);
    }
}

ThresholdPairDrag::Grip MultibandCompressorBandView::gripAt(float position) const
{
    // The thresholds come from ViewBindings::hostValue for the drag's parameters and the drawn
    // values. The upper test runs first, so a press within 3 dB of both lines takes the upper one.
    const float level = DynamicsPlot::decibelsAt(position);
    const float upper = ViewBindings::hostValue(drag.upperParameter(), values[upperThreshold]);
    const float lower = ViewBindings::hostValue(drag.lowerParameter(), values[lowerThreshold]);
    if (level > upper || std::abs(level - upper) < bandGripDecibels)
        return ThresholdPairDrag::Grip::upper;
    if (level < lower || std::abs(level - lower) < bandGripDecibels)
        return ThresholdPairDrag::Grip::lower;
    return ThresholdPairDrag::Grip::both;
}

float MultibandCompressorBandView::positionAt(const juce::MouseEvent& event) const
{
    // Gives 0 at the bottom edge and 1 at the top; presses outside the view fall outside 0..1.
    return 1.0f - event.position.y / static_cast<float>(getHeight());
}

void MultibandCompressorBandView::mouseDown(const juce::MouseEvent& event)
{
    // A zero height would make positionAt divide by zero, and a right-button press starts no drag.
    if (event.mods.isRightButtonDown() || getHeight() <= 0)
        return;
    const float position = positionAt(event);
    drag.begin(state, position, gripAt(position));
}

void MultibandCompressorBandView::mouseDrag(const juce::MouseEvent& event)
{
    if (!event.mods.isRightButtonDown() && drag.isDragging() && getHeight() > 0)
        drag.moveTo(positionAt(event));
}

void MultibandCompressorBandView::mouseUp(const juce::MouseEvent& event)
{
    if (!event.mods.isRightButtonDown())
        drag.end();
}

void MultibandCompressorBandView::mouseMove(const juce::MouseEvent& event)
{
    if (getHeight() <= 0)
        return;
    const auto grip = gripAt(positionAt(event));
    // A grip of both lights both lines; an upper or lower grip lights only that line.
    highlight(grip != ThresholdPairDrag::Grip::lower, grip != ThresholdPairDrag::Grip::upper);
}

void MultibandCompressorBandView::mouseExit(const juce::MouseEvent&)
{
    highlight(false, false);
}

void MultibandCompressorBandView::highlight(bool upper, bool lower)
{
    // Repaints only when a highlight actually changes, since mouseMove calls this on every move.
    if (upper == upperHighlighted && lower == lowerHighlighted)
        return;
    upperHighlighted = upper;
    lowerHighlighted = lower;
    repaint();
}
