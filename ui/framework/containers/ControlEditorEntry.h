#pragma once

#include "engine/parameters/RangeConversions.h"

#include <juce_core/juce_core.h>

class Parameter;

// One parameter to show in the control editor, as a container offers it on a right click.
struct ControlEditorEntry
{
    ControlEditorEntry(juce::String titleText, Parameter* shownParameter);
    // A value shown in its own range instead of the parameter's.
    ControlEditorEntry(juce::String titleText, Parameter* shownParameter, float defaultValueInRange,
                       juce::String unit, float start, float end, RangeConversion toNormalisedConversion,
                       RangeConversion fromNormalisedConversion);

    juce::String title;
    // Null when the container's entry is not a Parameter.
    Parameter* parameter = nullptr;
    bool hasCustomRange = false;
    // What the control editor's default action sets when hasCustomRange is set.
    float defaultValue = 0.0f;
    juce::String unitText;
    float rangeStart = 0.0f;
    float rangeEnd = 0.0f;
    // Null: linear over rangeStart .. rangeEnd.
    RangeConversion toNormalised = nullptr;
    RangeConversion fromNormalised = nullptr;
};
