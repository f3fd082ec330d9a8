/*
 * Implements the two-handle frequency bar, where each handle's position is a fraction of the width
 * mapped onto its own parameter's range on a note scale through hzToNote and noteToFrequency. A
 * press decides whether the low handle, the high handle or the middle region is dragged and opens
 * a host gesture on the state. Each drag and the release move the chosen positions and write the
 * converted frequencies through that gesture, and the release closes it. Painting fills the three
 * regions split by the positions, draws the handles and frame, and rewrites both end labels from
 * the host parameters.
 */
#include "ui/views/DoubleSliderView.h"

#include "engine/kernel/PitchConversions.h"
#include "ui/lookandfeel/UIFonts.h"
#include "ui/lookandfeel/UIMetrics.h"

#include <algorithm>
#include <cmath>

namespace
{
// Alpha byte applied to faded regions, and to the middle region while the view is dimmed.
constexpr std::uint8_t doubleSliderFadedAlpha = 0x4C;
// Presses nearer than this share of the width to a handle grab the handle, not the region.
constexpr float doubleSliderGrabDistance = 0.05f;
} // namespace

DoubleSliderView::DoubleSliderView()
{
    // The labels let clicks through, so a press over the frequency text still reaches this view's
    // mouse handlers.
    for (auto* label : {&leftLabel, &rightLabel})
    {
        label->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*label);
    }
    leftLabel.setJustificationType(juce::Justification::centredLeft);
    rightLabel.setJustificationType(juce::Justification::centredRight);
}

DoubleSliderView::~DoubleSliderView() = default;

float DoubleSliderView::positionFromFrequency(float frequency, const ParameterRangeCopy& range)
{
    const float bottom = hzToNote(range.minimum);
    const float span = hzToNote(range.maximum) - bottom;
    // A range whose ends are equal divides by zero, and the non-finite result becomes 0.
    // Frequencies outside the range give positions outside 0..1, because nothing is clamped here.
    const float position = (hzToNote(frequency) - bottom) / span;
    return std::isfinite(position) ? position : 0.0f;
}

void DoubleSliderView::setFrequencyFromPosition(float position, juce::RangedAudioParameter* hostParameter,
                                                const ParameterRangeCopy& range)
{
    const float bottom = hzToNote(range.minimum);
    // The result is linear in notes, so position 0 writes the range minimum and 1 the maximum. The
    // position is not clamped here.
    const float note = bottom + position * (hzToNote(range.maximum) - bottom);
    gesture.write(hostParameter, noteToFrequency(note));
}

float DoubleSliderView::positionOf(const juce::MouseEvent& event) const
{
    // This can fall outside 0..1 when the pointer leaves the bar during a drag. Callers check for
    // zero width first, so this never divides by zero.
    return event.position.x / static_cast<float>(getWidth());
}

void DoubleSliderView::mouseDown(const juce::MouseEvent& event)
{
    // The zero-width check keeps positionOf from dividing by zero.
    if (event.mods.isRightButtonDown() || getWidth() <= 0)
        return;
    gesture.begin(state);

    const float p = positionOf(event);
    grabPosition = p;
    const float toLow = std::abs(p - lowPosition);
    const float toHigh = std::abs(p - highPosition);
    // The middle region is grabbed only strictly between the handles and more than 5 % of the
    // width from both. For example, with low at 0.2 and high at 0.6, a press at 0.4 drags both,
    // while a press at 0.23 (0.03 from low) drags the low handle.
    if (lowPosition < p && p < highPosition && toLow > doubleSliderGrabDistance && toHigh > doubleSliderGrabDistance)
    {
        // The press position and both handle positions are kept so later drags offset from them
        // rather than accumulating.
        lowAtGrab = lowPosition;
        highAtGrab = highPosition;
        dragMode = dragBoth;
    }
    else
    {
        // Handles on top of each other: the high one comes first.
        dragMode = toLow < toHigh ? dragLow : dragHigh;
    }
    // A handle press jumps that handle straight to the pointer.
    applyDrag(event);
}

void DoubleSliderView::mouseDrag(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        return;
    applyDrag(event);
}

void DoubleSliderView::mouseUp(const juce::MouseEvent& event)
{
    if (!event.mods.isRightButtonDown())
        applyDrag(event);
    // Clearing the mode makes any drag that arrives without a new press do nothing.
    dragMode = dragNone;
    gesture.end();
}

void DoubleSliderView::applyDrag(const juce::MouseEvent& event)
{
    if (dragMode == dragNone || getWidth() <= 0)
        return;
    const float p = positionOf(event);
    switch (dragMode)
    {
    case dragLow:
        lowPosition = p;
        setFrequencyFromPosition(p, lowHostParameter, lowRange);
        break;
    case dragHigh:
        highPosition = p;
        setFrequencyFromPosition(p, highHostParameter, highRange);
        break;
    default: {
        // Both positions shift by the same offset but clamp separately, so pushing past an end
        // squeezes the region. For example, with low 0.2 and high 0.6 grabbed at 0.4 and dragged
        // to 0.9, the offset is -0.5, giving low 0.7 and high 1.0 (clamped from 1.1).
        const float offset = grabPosition - p;
        lowPosition = std::clamp(lowAtGrab - offset, 0.0f, 1.0f);
        highPosition = std::clamp(highAtGrab - offset, 0.0f, 1.0f);
        setFrequencyFromPosition(lowPosition, lowHostParameter, lowRange);
        setFrequencyFromPosition(highPosition, highHostParameter, highRange);
        break;
    }
    }
    repaint();
}

juce::String DoubleSliderView::frequencyText(const juce::RangedAudioParameter* hostParameter)
{
    if (hostParameter == nullptr)
        return {};
    const float hertz = hostParameter->convertFrom0to1(hostParameter->getValue());
    return juce::String(juce::roundToInt(hertz)) + " Hz";
}

void DoubleSliderView::paint(juce::Graphics& g)
{
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    const float lowX = width * lowPosition;
    const float highX = width * highPosition;

    const auto regionColour = [this](std::size_t region) {
        const bool fade = faded[region] || (region == 1 && dimmed);
        return fade ? regionColours[region].withAlpha(doubleSliderFadedAlpha) : regionColours[region];
    };
    g.setColour(regionColour(0));
    g.fillRect(0.0f, 0.0f, lowX, height);
    g.setColour(regionColour(1));
    // The max keeps the width non-negative if the low handle has been dragged past the high one.
    g.fillRect(lowX, 0.0f, std::max(highX - lowX, 0.0f), height);
    g.setColour(regionColour(2));
    g.fillRect(highX, 0.0f, width - highX, height);

    g.setColour(juce::Colour(0xffffffff));
    for (const float x : {lowX, highX})
        g.fillRoundedRectangle(x - 2.0f, 0.15f * height, 4.0f, 0.7f * height, 2.0f);
    g.drawRect(juce::Rectangle<float>(0.0f, 0.0f, width, height), UIMetrics::of(*this).halfLineWidth());

    // The labels show the host values at paint time, not values derived from the handle positions.
    leftLabel.setText(frequencyText(lowHostParameter), juce::dontSendNotification);
    rightLabel.setText(frequencyText(highHostParameter), juce::dontSendNotification);
}

void DoubleSliderView::resized()
{
    for (auto* label : {&leftLabel, &rightLabel})
    {
        label->setBounds(getLocalBounds());
        // The font is reapplied here so it follows the current metrics.
        label->setFont(getUIFont(UIMetrics::of(*this)));
    }
}
