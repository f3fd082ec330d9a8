#pragma once

#include "ui/framework/pads/FilterView.h"
#include "ui/framework/pads/XYControlContainer.h"

// The filter control: X the filter frequency, Y its resonance or shelf gain (the chorus's
// "Filter": "InputFilterFrequency" and "InputFilterResonance"). The owner sets the drawn type
// through view->setFilterType.
class FilterContainer : public XYControlContainer<FilterView>
{
public:
    using XYControlContainer::XYControlContainer;
};
