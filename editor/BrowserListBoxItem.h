#pragma once

#include "editor/BrowserItemButton.h"
#include "editor/BrowserListBoxItemDelegate.h"

class PresetObject;

// One row of a browser list: the item's name and its icon button.
class BrowserListBoxItem : public juce::Component
{
public:
    explicit BrowserListBoxItem(BrowserListBoxItemDelegate* itemDelegate);

    // Null clears the row.
    void setItem(PresetObject* newItem);
    PresetObject* getItem() const { return item; }

    void paint(juce::Graphics& g) override;
    void resized() override;

    BrowserListBoxItemDelegate* const delegate;
    BrowserItemButton button;

private:
    void starClicked();

    PresetObject* item = nullptr;
};
