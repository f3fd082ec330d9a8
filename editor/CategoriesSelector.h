#pragma once

#include "editor/CategoriesSelectorDelegate.h"
#include "ui/lookandfeel/PresetButtonLookAndFeel.h"

#include <memory>
#include <vector>

// The preset categories as toggles: wrapped into centred rows whose widths follow the caption
// lengths, or all in one row. Categories are held lower-case and shown upper-case.
class CategoriesSelector : public juce::Component
{
public:
    struct RowEntry
    {
        juce::ToggleButton* toggle;
        float x;
        float row;
        float width;
    };

    CategoriesSelector();
    ~CategoriesSelector() override;

    // Appends one toggle per name; existing toggles stay.
    void setCategories(const std::vector<juce::String>& names);
    // Presses exactly the toggles of the given categories, reporting nothing.
    void setSelection(const std::vector<juce::String>& selected);
    // Lays the toggles out for the width the owner is about to give the selector; answers the
    // number of rows (0 without toggles, which keeps the previous rows).
    int layoutRows(float availableWidth);
    void resized() override;

    const std::vector<std::unique_ptr<juce::ToggleButton>>& getToggles() const { return toggles; }
    const std::vector<std::vector<RowEntry>>& getRows() const { return rows; }

    CategoriesSelectorDelegate* delegate = nullptr;
    // Lower-case, in the order they were pressed.
    std::vector<juce::String> selectedCategories;
    bool singleRow = false;

private:
    void toggleClicked(const juce::ToggleButton& toggle, const juce::String& category);
    void layOutSingleRow(float availableWidth);
    void layOutWrappedRows(float availableWidth);

    // Declared before the toggles, so it outlives them.
    PresetButtonLookAndFeel lookAndFeel;
    std::vector<std::unique_ptr<juce::ToggleButton>> toggles;
    juce::Rectangle<int> area;
    std::vector<std::vector<RowEntry>> rows;
};
