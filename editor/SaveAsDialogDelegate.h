#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Told the name and the categories of a preset the user wants to save.
class SaveAsDialogDelegate
{
public:
    virtual ~SaveAsDialogDelegate() = default;
    virtual void saveAs(juce::String name, std::vector<juce::String> categories) = 0;
};
