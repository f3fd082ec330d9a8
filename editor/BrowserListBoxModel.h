#pragma once

#include "editor/BrowserListBoxItemDelegate.h"
#include "editor/BrowserListBoxModelDelegate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class PresetObject;

// The rows of one browser list (directories or presets): paints their backgrounds, makes a
// row component per visible row and reports selections and star clicks.
class BrowserListBoxModel : public juce::ListBoxModel, public BrowserListBoxItemDelegate
{
public:
    void setItems(std::vector<PresetObject*> newItems);
    const std::vector<PresetObject*>& getItems() const { return items; }
    // The first row showing that very object; -1 when absent.
    int indexOf(const PresetObject* item) const;

    int getNumRows() override;
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool selected) override;
    juce::Component* refreshComponentForRow(int row, bool selected, juce::Component* existing) override;
    void selectedRowsChanged(int lastSelectedRow) override;

    void favouriteToggled(Preset* preset) override;

    static juce::Colour rowColour(int row, bool selected);

    BrowserListBoxModelDelegate* delegate = nullptr;

private:
    std::vector<PresetObject*> items;
};
