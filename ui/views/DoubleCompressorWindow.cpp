/*
 * Draws and edits a dynamics curve with two thresholds. takeValues, polled by the editor, copies
 * the thresholds' host values and the live level into the cached fields and reports whether any of
 * them moved. paint draws only from those caches, so the curve changes only after a poll. Mouse
 * presses go to a ThresholdPairDrag that moves both thresholds as one gesture on state.
 */
#include "ui/views/DoubleCompressorWindow.h"

#include "ui/framework/containers/EngineCells.h"
#include "ui/lookandfeel/UIColours.h"
#include "ui/views/DynamicsPlot.h"
#include "ui/views/ViewBindings.h"

#include <algorithm>

void DoubleCompressorWindow::setThresholdParameters(juce::RangedAudioParameter* upper,
                                                    juce::RangedAudioParameter* lower)
{
    drag.setParameters(upper, lower);
}

bool DoubleCompressorWindow::takeValues()
{
    bool changed = false;
    // A cache is updated only when ViewBindings::differs reports a change, and the update is
    // recorded in changed.
    const auto take = [&changed](float fresh, float& cached) {
        if (ViewBindings::differs(fresh, cached))
        {
            cached = fresh;
            changed = true;
        }
    };
    // A missing parameter or level cell leaves its cache as it was.
    if (auto* upper = drag.upperParameter())
        take(ViewBindings::hostValue(upper), cachedUpperThreshold);
    if (auto* lower = drag.lowerParameter())
        take(ViewBindings::hostValue(lower), cachedLowerThreshold);
    if (liveLevel != nullptr)
        take(EngineCells::read(liveLevel), cachedLevel);
    return changed;
}

juce::Path DoubleCompressorWindow::transferCurve(float width, float height) const
{
    // The thresholds become 0..1 positions along both axes, and kneeWidth is the knee's half-width
    // in the same units.
    const float upper = DynamicsPlot::positionOf(cachedUpperThreshold);
    const float kneeWidth = knee / DynamicsPlot::decibelSpan;
    const float lower = hasLowerSection ? DynamicsPlot::positionOf(cachedLowerThreshold) : 0.0f;
    const float belowSlope = hasLowerSection ? lowerSlope : 1.0f;

    // Where the lower knee ends and the upper one starts, both on the diagonal; thresholds
    // closer than two knee widths share the point midway.
    juce::Point<float> lowerKneeEnd{width * (lower + kneeWidth), height * (1.0f - lower - kneeWidth)};
    juce::Point<float> upperKneeStart{width * (upper - kneeWidth), height * (1.0f - (upper - kneeWidth))};
    // Example: lower 0.5, upper 0.55 and kneeWidth 0.1 put the lower knee's end at x 0.6·width and
    // the upper knee's start at x 0.45·width. Both then move to the midpoint, 0.525·width, so the
    // knees meet with no diagonal between them.
    if (lowerKneeEnd.x > upperKneeStart.x)
    {
        const auto middle = (lowerKneeEnd + upperKneeStart) / 2.0f;
        lowerKneeEnd = {std::min(lowerKneeEnd.x, middle.x), std::max(lowerKneeEnd.y, middle.y)};
        upperKneeStart = {std::max(upperKneeStart.x, middle.x), std::min(upperKneeStart.y, middle.y)};
    }

    juce::Path curve;
    // At the left edge the output is lower − lower·belowSlope: with lower 0.3 and slope 2 that is
    // −0.3, so the curve enters below the plot's bottom edge, at 1.3·height.
    curve.startNewSubPath(0.0f, height - height * lower * (1.0f - belowSlope));
    curve.lineTo(width * (lower - kneeWidth), height * (kneeWidth * belowSlope + 1.0f - lower));
    // Each knee is a quadratic whose control point is its threshold on the diagonal, rounding the
    // corner between the two slopes.
    curve.quadraticTo({width * lower, height * (1.0f - lower)}, lowerKneeEnd);
    curve.lineTo(upperKneeStart);
    curve.quadraticTo(width * upper, height * (1.0f - upper), width * (upper + kneeWidth),
                      height * (1.0f - upper - kneeWidth * upperSlope));
    // Above the upper threshold the output rises upperSlope per unit of input, reaching upper + (1
    // − upper)·upperSlope at full input.
    curve.lineTo(width, height * (1.0f - upper) * (1.0f - upperSlope));
    return curve;
}

void DoubleCompressorWindow::paint(juce::Graphics& g)
{
    const auto& m = metrics();
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    const auto white = UIColours::dimmedIf(UIColours::white, dimmed);

    // The band covers the input level's share of the span.
    const double covered =
        showLevel != nullptr && *showLevel
            ? 1.0 - std::clamp(1.0 - (static_cast<double>(cachedLevel) + 60.0) / 60.0, 0.0, 1.0)
            : -1.0;
    // covered is the level's share of the −60..0 dB span, clamped: −30 dB gives 0.5, −60 dB or
    // lower gives 0, and 0 dB or higher gives 1. It is −1 when the band is switched off or
    // showLevel is null.
    DynamicsPlot::drawTransferPlot(g, transferCurve(w, h), w, h,
                                   dimmed ? UIColours::withAlphaByte(accentColour, 0x80) : accentColour, white, m,
                                   covered, accentColour);
}

float DoubleCompressorWindow::positionAt(const juce::MouseEvent& event) const
{
    // The position is 0 at the bottom edge and 1 at the top: with height 200, y 50 gives 0.75.
    return 1.0f - event.position.y / static_cast<float>(getHeight());
}

void DoubleCompressorWindow::mouseDown(const juce::MouseEvent& event)
{
    // A zero height would divide by zero in positionAt, and a right-button press starts no drag.
    if (event.mods.isRightButtonDown() || getHeight() <= 0)
        return;
    // Grip::both makes the drag move the upper and lower thresholds together.
    drag.begin(state, positionAt(event), ThresholdPairDrag::Grip::both);
}

void DoubleCompressorWindow::mouseDrag(const juce::MouseEvent& event)
{
    if (!event.mods.isRightButtonDown() && drag.isDragging() && getHeight() > 0)
        drag.moveTo(positionAt(event));
}

void DoubleCompressorWindow::mouseUp(const juce::MouseEvent& event)
{
    if (!event.mods.isRightButtonDown())
        drag.end();
}
