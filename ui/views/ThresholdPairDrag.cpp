/*
 * begin starts a gesture and records, for each gripped threshold, its position at the press.
 * moveTo shifts each one by the distance from the press, writes it back in decibels, and pushes
 * the other threshold along when the two would cross. end clears the entries and closes the
 * gesture.
 */
#include "ui/views/ThresholdPairDrag.h"

#include "ui/views/DynamicsPlot.h"
#include "ui/views/ViewBindings.h"

void ThresholdPairDrag::setParameters(juce::RangedAudioParameter* upperThreshold,
                                      juce::RangedAudioParameter* lowerThreshold)
{
    upper = upperThreshold;
    lower = lowerThreshold;
}

void ThresholdPairDrag::add(juce::RangedAudioParameter* parameter)
{
    if (parameter != nullptr)
        entries.push_back({parameter, DynamicsPlot::clampedPositionOf(ViewBindings::hostValue(parameter))});
}

void ThresholdPairDrag::begin(juce::AudioProcessorValueTreeState* state, float pressPosition, Grip grip)
{
    gesture.begin(state);
    entries.clear();
    pressedAt = pressPosition;
    if (grip != Grip::lower)
        add(upper);
    if (grip != Grip::upper)
        add(lower);
}

void ThresholdPairDrag::moveTo(float position)
{
    for (const auto& entry : entries)
    {
        // Example: pressed at 0.5 with a threshold at 0.8, moving to 0.6 writes the decibels at
        // 0.9.
        gesture.write(entry.parameter, DynamicsPlot::decibelsAt(position - pressedAt + entry.start));
        keepInOrder(entry.parameter);
    }
}

void ThresholdPairDrag::keepInOrder(const juce::RangedAudioParameter* moved)
{
    if (upper == nullptr || lower == nullptr)
        return;
    const float upperValue = ViewBindings::hostValue(upper);
    const float lowerValue = ViewBindings::hostValue(lower);
    // The moved threshold wins: if the upper drops below the lower, the lower takes the upper's
    // value, and the reverse applies when the lower rises above the upper.
    if (moved == upper && upperValue < lowerValue)
        gesture.write(lower, upperValue);
    else if (moved == lower && lowerValue > upperValue)
        gesture.write(upper, lowerValue);
}

void ThresholdPairDrag::end()
{
    entries.clear();
    gesture.end();
}
