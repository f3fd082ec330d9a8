/*
 * Backs a JUCE list box with a vector of preset-object pointers. The list box asks for the row
 * count, gets each row's background painted, and has one BrowserListBoxItem reused or made per
 * visible row, fed the item at that row. Selections and star clicks from the rows go on to the
 * model's delegate, if there is one. Rows out of range are ignored.
 */
#include "editor/BrowserListBoxModel.h"

#include "editor/BrowserListBoxItem.h"
#include "editor/ShellStyle.h"
#include "presets/PresetObject.h"
#include "ui/lookandfeel/UIColours.h"

#include <algorithm>

void BrowserListBoxModel::setItems(std::vector<PresetObject*> newItems)
{
    // The list box is not refreshed from here, so new rows show only once its owner updates the
    // list content.
    items = std::move(newItems);
}

int BrowserListBoxModel::indexOf(const PresetObject* item) const
{
    const auto found = std::find(items.begin(), items.end(), item);
    // Compares pointers, so an equal but distinct object is not found. With items {a, b, a}, a
    // gives 0.
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

int BrowserListBoxModel::getNumRows()
{
    return static_cast<int>(items.size());
}

juce::Colour BrowserListBoxModel::rowColour(int row, bool selected)
{
    if (selected)
        return UIColours::accent;
    // The background brightened by 0.04 and by 0.08.
    return row % 2 == 0 ? ShellStyle::raisedBackground : juce::Colour(0xff2d2d2d);
}

void BrowserListBoxModel::paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (row < 0 || row >= getNumRows())
        return;
    g.setColour(rowColour(row, selected));
    g.fillRect(1, 1, width - 2, height - 2);
}

juce::Component* BrowserListBoxModel::refreshComponentForRow(int row, bool, juce::Component* existing)
{
    // The existing component belongs to the model here, so one of another type, or none, is
    // deleted and replaced by a fresh row.
    auto* rowComponent = dynamic_cast<BrowserListBoxItem*>(existing);
    if (rowComponent == nullptr)
    {
        delete existing;
        rowComponent = new BrowserListBoxItem(this);
    }
    const bool withinItems = row >= 0 && row < getNumRows();
    // JUCE can ask for rows past the end to fill the visible area, and those rows get a null item.
    rowComponent->setItem(withinItems ? items[static_cast<std::size_t>(row)] : nullptr);
    return rowComponent;
}

void BrowserListBoxModel::selectedRowsChanged(int lastSelectedRow)
{
    if (delegate == nullptr || lastSelectedRow < 0 || lastSelectedRow >= getNumRows())
        return;
    delegate->rowSelected(this, items[static_cast<std::size_t>(lastSelectedRow)], lastSelectedRow);
}

void BrowserListBoxModel::favouriteToggled(Preset*)
{
    if (delegate != nullptr)
        delegate->favouriteToggled();
}
