/*
 * The filter pad maps its X axis to frequency on a pitch scale and draws the response the engine's
 * biquad design gives. paint builds and caches a filled response path from the host values, plus a
 * second one from the engine's live values when they are wired and the view is not dimmed.
 * refresh, run on the editor's timer, polls the live values and, when they or setFilterType raised
 * needsRepaint, clears both caches and repaints; resized clears the main cache too. Caches are
 * rebuilt only when empty.
 */
#include "ui/framework/pads/FilterView.h"

#include "engine/blocks/BiquadFilter.h"
#include "engine/kernel/PitchConversions.h"
#include "ui/framework/containers/HostParameterConnection.h"
#include "ui/framework/containers/ReadoutText.h"
#include "ui/framework/pads/FilterResponse.h"
#include "ui/lookandfeel/UIColours.h"
#include "ui/lookandfeel/UIFonts.h"

#include <algorithm>
#include <cmath>

namespace
{
using FilterResponse::highestDrawnFrequency;
using UIColours::white;
// Bounds the resonance passed to the design and caps the drawn gain, in decibels.
constexpr float resonanceLimit = 24.0f;
} // namespace

FilterView::FilterView() : readout(std::make_unique<juce::Label>())
{
    hold = true;
    // Presses on the readout belong to the pad.
    readout->setInterceptsMouseClicks(false, false);
    addAndMakeVisible(*readout);
}

FilterView::~FilterView() = default;

float FilterView::valueFromPosition(float position, const XYAxis& axis) const
{
    if (!isXAxis(axis))
        return XYControlView::valueFromPosition(position, axis);
    // Position is linear in note number between the axis limits, so each octave gets the same
    // width; out-of-range positions pin to the limits.
    const float lowest = hzToNote(axis.minimum);
    const float highest = hzToNote(axis.maximum);
    return noteToFrequency(lowest + std::clamp(position, 0.0f, 1.0f) * (highest - lowest));
}

float FilterView::positionFromParameter(float value, const XYAxis& axis) const
{
    if (!isXAxis(axis))
        return XYControlView::positionFromParameter(value, axis);
    const float lowest = hzToNote(axis.minimum);
    const float highest = hzToNote(axis.maximum);
    // The inverse of valueFromPosition; frequencies outside the axis limits pin to the edges.
    return std::clamp((hzToNote(value) - lowest) / (highest - lowest), 0.0f, 1.0f);
}

void FilterView::setFilterType(int type)
{
    filterType = type;
    needsRepaint = true;
}

void FilterView::updateReadout(float frequency, float resonance)
{
    readout->setText("F: " + ReadoutText::fixed(frequency, 0) + "Hz / Q: " + ReadoutText::fixed(resonance, 2) + "dB",
                     juce::dontSendNotification);
}

juce::Path FilterView::buildResponsePath(float frequency, float resonance) const
{
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    const int columns = getWidth();

    // The design frequency stays between the left edge and just under the drawing Nyquist.
    const float designFrequency =
        frequency > highestDrawnFrequency ? highestDrawnFrequency : std::max(frequency, minimumFrequency);
    BiquadCoefficients coefficients;
    coefficients.sampleRate = FilterResponse::drawingSampleRate;
    // filterType is read once so the design and the right-edge choice below use the same type even
    // if another thread changes it meanwhile.
    const int type = filterType;
    BiquadFilter::designCoefficients(coefficients, designFrequency,
                                     std::clamp(resonance, -resonanceLimit, resonanceLimit), 0.0f,
                                     static_cast<BiquadFilterType>(type));

    // A zero of the response (a notch right on a column) is drawn well below the view rather
    // than at an infinite coordinate.
    const double belowView = -3.0 * static_cast<double>(decibelRange);
    // Example: 550 px over 11 octaves gives 50 px per octave, so column 100 is 12 Hz times 2
    // squared, 48 Hz.
    const float pixelsPerOctave = w / static_cast<float>(octaves);

    juce::Path path;
    path.startNewSubPath(0.0f, h);
    for (int column = 0; column < columns; ++column)
    {
        const float columnFrequency =
            std::clamp(minimumFrequency * std::exp2(static_cast<float>(column) / pixelsPerOctave), minimumFrequency,
                       highestDrawnFrequency);
        // Below the drawing's Nyquist by the clamp.
        const double normalised = static_cast<double>(columnFrequency) / FilterResponse::drawingNyquist;
        // Cascading stages raises the magnitude to their count, which multiplies the decibel value
        // by it.
        const double magnitude = std::pow(FilterResponse::biquadMagnitude(coefficients, normalised), stages);
        const double decibels =
            magnitude > 0.0 ? std::min(20.0 * std::log10(magnitude), static_cast<double>(resonanceLimit)) : belowView;
        const double range = static_cast<double>(decibelRange);
        // 0 dB falls on the middle line, +decibelRange at the top and -decibelRange at the bottom.
        // Example: height 200, range 24, +12 dB gives y = 200 - 200 / 48 * 36 = 50.
        path.lineTo(static_cast<float>(column),
                    static_cast<float>(static_cast<double>(h) - static_cast<double>(h) / (2.0 * range) * (range + decibels)));
    }
    // Every response but the low-pass ends at 0 dB on the right.
    if (type != static_cast<int>(BiquadFilterType::lowPass))
        path.lineTo(w, h / 2.0f);
    // Closing down to the bottom corners makes the path a shape that fills under the curve.
    path.lineTo(w, h);
    path.closeSubPath();
    return path;
}

void FilterView::paint(juce::Graphics& g)
{
    const float h = static_cast<float>(getHeight());
    const float lineWidth = metrics().lineWidth();
    // The live response needs the engine's live pointer and an undimmed view.
    const bool showsLive = !dimmed && xLiveValue != nullptr;

    if (isBound())
    {
        const float frequency = xAxis->host->currentValue();
        const float resonance = yAxis->host->currentValue();
        if (responsePath.isEmpty())
        {
            // The readout shows the values after the same clamps the design and drawing apply.
            updateReadout(std::clamp(frequency, minimumFrequency, highestDrawnFrequency),
                          std::clamp(resonance, -resonanceLimit, resonanceLimit));
            responsePath = buildResponsePath(frequency, resonance);
            // The engine's live frequency is a note number.
            if (showsLive)
                liveResponsePath = buildResponsePath(noteToFrequency(cachedXLive), cachedYLive);
        }

        if (showsLive)
        {
            g.setColour(UIColours::withAlphaByte(UIColours::scaledChannels(accentColour, 0.5f), 0x66));
            g.fillPath(liveResponsePath);
        }
        // The fill fades from the middle line down; dimmed lowers only the bottom alpha.
        g.setGradientFill(juce::ColourGradient(UIColours::withAlphaByte(accentColour, 0x66), 0.0f, h / 2.0f,
                                               UIColours::withAlphaByte(accentColour, dimmed ? 0x1a : 0x66), 0.0f, h,
                                               false));
        g.fillPath(responsePath);
        if (showsLive)
        {
            g.setColour(UIColours::withAlphaByte(white, 0x80));
            g.strokePath(liveResponsePath, juce::PathStrokeType(lineWidth));
        }
        g.setColour(white);
        g.strokePath(responsePath, juce::PathStrokeType(lineWidth));
    }
    drawOutline(g);
}

void FilterView::refresh()
{
    const auto followLive = [this](float* liveValue, float& cached) {
        if (liveValue == nullptr)
            return;
        // Written by the engine on the audio thread.
        const float live = std::atomic_ref<float>(*liveValue).load(std::memory_order_relaxed);
        if (live != cached)
        {
            cached = live;
            needsRepaint = true;
        }
    };
    followLive(xLiveValue, cachedXLive);
    followLive(yLiveValue, cachedYLive);

    // exchange clears the flag in the same step it is tested, so a flag set by another thread just
    // after is kept for the next tick.
    if (needsRepaint.exchange(false))
    {
        responsePath.clear();
        liveResponsePath.clear();
        repaint();
    }
}

void FilterView::resized()
{
    responsePath.clear();
    const float fontHeight = getUIFont(metrics()).getHeight();
    readout->setFont(getUIFont(metrics()).withHeight(std::clamp(0.8f * fontHeight, 0.1f, 10000.0f)));
    // The readout sits a third of a font height below the top, in a smaller font than the base.
    readout->setBounds(0, static_cast<int>(fontHeight / 3.0f), getWidth(), static_cast<int>(fontHeight));
}
