#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Told about every change of the pressed category toggles.
class CategoriesSelectorDelegate
{
public:
    virtual ~CategoriesSelectorDelegate() = default;
    virtual void categoriesChanged(std::vector<juce::String> selected) = 0;
};
