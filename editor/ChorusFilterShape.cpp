/*
 * Keeps the input-filter pad's shape in step with the filter-type parameter. The shape is set from
 * the current value before the watch starts, and again on each change.
 */
#include "editor/ChorusFilterShape.h"

#include "engine/parameters/ChorusParameterList.h"
#include "processor/PluginProcessor.h"
#include "ui/framework/pads/FilterView.h"

#include <cmath>

namespace
{
// BiquadFilterType codes of the two shapes.
constexpr int highPassShape = 1;
constexpr int lowShelfShape = 5;

FilterView& showingCurrentShape(FilterView& filter, const PluginProcessor& processor)
{
    // Runs in the member initialiser, so the pad shows the current type before any change can
    // arrive.
    filter.setFilterType(ChorusFilterShape::shapeFor(processor.getParameterValue(ChorusParameter::inputFilterType)));
    return filter;
}
} // namespace

ChorusFilterShape::ChorusFilterShape(PluginProcessor& chorusProcessor, FilterView& shownFilter)
    : filter(showingCurrentShape(shownFilter, chorusProcessor)),
      watch(chorusProcessor, {ChorusParameter::inputFilterType},
            [this](int, float newValue) { filter.setFilterType(shapeFor(newValue)); })
{
}

int ChorusFilterShape::shapeFor(float filterType)
{
    // The value is rounded, so 0.4 gives the low shelf and 0.6 the high pass.
    return std::round(filterType) != 0.0f ? highPassShape : lowShelfShape;
}
