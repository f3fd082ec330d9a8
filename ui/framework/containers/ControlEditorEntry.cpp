/*
 * The two-argument form leaves hasCustomRange off, so the parameter's own range applies. The long
 * form sets hasCustomRange and fills in the default, the unit, the range ends and both conversions
 * together.
 */
#include "ui/framework/containers/ControlEditorEntry.h"

#include <utility>

ControlEditorEntry::ControlEditorEntry(juce::String titleText, Parameter* shownParameter)
    : title(std::move(titleText)), parameter(shownParameter)
{
}

// The conversions are stored as given; either may be null.
ControlEditorEntry::ControlEditorEntry(juce::String titleText, Parameter* shownParameter, float defaultValueInRange,
                                       juce::String unit, float start, float end,
                                       RangeConversion toNormalisedConversion,
                                       RangeConversion fromNormalisedConversion)
    : title(std::move(titleText)), parameter(shownParameter), hasCustomRange(true), defaultValue(defaultValueInRange),
      unitText(std::move(unit)), rangeStart(start), rangeEnd(end), toNormalised(toNormalisedConversion),
      fromNormalised(fromNormalisedConversion)
{
}
