/*
 * Copies the engine's live compressor values into cached on the editor's timer, paints them
 * through DynamicsPlot, and turns left-button drags into threshold and ratio writes. A drag is
 * measured from the values read at the press. Its writes go through one HostParameterGesture,
 * begun in mouseDown and ended in mouseUp.
 */
#include "ui/views/CompressorWindow.h"

#include "ui/framework/containers/EngineCells.h"
#include "ui/lookandfeel/UIColours.h"
#include "ui/views/DynamicsPlot.h"
#include "ui/views/ViewBindings.h"

#include <algorithm>
#include <cmath>

namespace
{
// The normalised value the parameter holds now (snapped to a legal value); 0 without one.
float compressorStartPosition(const juce::RangedAudioParameter* parameter)
{
    return parameter != nullptr ? parameter->convertTo0to1(ViewBindings::hostValue(parameter)) : 0.0f;
}

void writeCompressorPosition(HostParameterGesture& gesture, juce::RangedAudioParameter* parameter, float position)
{
    // The position is clamped to 0..1 before conversion; a null parameter writes nothing.
    if (parameter != nullptr)
        gesture.write(parameter, parameter->convertFrom0to1(std::clamp(position, 0.0f, 1.0f)));
}
} // namespace

bool CompressorWindow::takeLiveValues()
{
    bool changed = false;
    // The bound keeps reads inside cached even when liveCount is larger; a null live reads
    // nothing.
    for (std::size_t i = 0; live != nullptr && i < std::min(liveCount, cached.size()); ++i)
    {
        const float fresh = EngineCells::read(live + i);
        if (ViewBindings::differs(fresh, cached[i]))
        {
            cached[i] = fresh;
            changed = true;
        }
    }
    return changed;
}

juce::Path CompressorWindow::transferCurve(float width, float height) const
{
    // With threshold 0.5, knee 0.1, slope 0.5 and no offset in a 100 by 100 box, the curve runs
    // from (0, 100) to (40, 60). It then bends through control point (50, 50) to (60, 45) and ends
    // at (100, 25).
    const float threshold = DynamicsPlot::positionOf(cached[thresholdDecibels]);
    const float knee = cached[kneeHalfWidthDecibels] / DynamicsPlot::decibelSpan;
    const float slope = cached[slopeAboveThreshold];
    const float offset = height * cached[outputOffsetDecibels] / DynamicsPlot::decibelSpan;

    juce::Path curve;
    curve.startNewSubPath(0.0f, height - offset);
    // Below the knee the output follows the input.
    curve.lineTo(width * (threshold - knee), height * (1.0f - (threshold - knee)) - offset);
    curve.quadraticTo(width * threshold, height * (1.0f - threshold) - offset, width * (threshold + knee),
                      height * ((1.0f - threshold) - knee * slope) - offset);
    curve.lineTo(width, height * ((1.0f - threshold) - (1.0f - threshold) * slope) - offset);
    return curve;
}

void CompressorWindow::paint(juce::Graphics& g)
{
    const auto& m = metrics();
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    const juce::Colour white = UIColours::white;

    // The engine's level scale: 46.67 or less shows nothing, 100 the whole width.
    const double level = static_cast<double>(cached[inputLevel]);
    // A level of 60 gives 0.75 uncovered, so a quarter of the width is covered.
    const double uncovered = std::clamp((1.0 - (level - 20.0) / 80.0) * 1.5, 0.0, 1.0);
    DynamicsPlot::drawTransferPlot(g, transferCurve(w, h), w, h, accentColour, white, m, 1.0 - uncovered,
                                   accentColour);
}

void CompressorWindow::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        return;
    gesture.begin(state);
    dragging = true;
    dragStart = event.position;
    startThreshold = compressorStartPosition(thresholdParameter);
    startRatio = compressorStartPosition(ratioParameter);
}

void CompressorWindow::mouseDrag(const juce::MouseEvent& event)
{
    // A zero-sized view would divide by zero below.
    const float diagonal = std::hypot(static_cast<float>(getWidth()), static_cast<float>(getHeight()));
    if (event.mods.isRightButtonDown() || !dragging || diagonal <= 0.0f)
        return;

    const auto moved = event.position - dragStart;
    // Up-right along the diagonal raises the threshold; down-right across it raises the ratio,
    // at twice the rate.
    constexpr float halfRootTwo = 0.7071f;
    // In a 300 by 400 view (diagonal 500), moving 50 right and 50 up raises the threshold by
    // 0.7071 × 100 / 500 ≈ 0.14 and leaves the ratio unchanged.
    writeCompressorPosition(gesture, thresholdParameter, startThreshold + halfRootTwo * (moved.x - moved.y) / diagonal);
    writeCompressorPosition(gesture, ratioParameter, startRatio + halfRootTwo * (moved.x + moved.y) / (diagonal / 2.0f));
}

void CompressorWindow::mouseUp(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        return;
    dragging = false;
    gesture.end();
}
