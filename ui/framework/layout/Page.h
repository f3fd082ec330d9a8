#pragma once

#include "ui/framework/design/SectionLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

// A full editor page: its sections in rows, sized by width and height weights. The sections
// belong to the design.
class Page : public juce::Component
{
public:
    Page(std::vector<PageEntry> pageEntries, std::string pageName);

    void resized() override;

    std::vector<PageEntry> entries;
    // Shown by the page selector.
    std::string name;
    // The largest sum of width weights over the entries of one row.
    float maxRowWidth = 0.0f;
    // The sum over rows of the smallest height weight in the row.
    float totalHeight = 0.0f;
};
