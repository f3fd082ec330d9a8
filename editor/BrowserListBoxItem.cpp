/*
 * One browser row. setItem points the row and its button at an item and enables the star only for
 * presets. A star click writes the button's new toggle state into the preset and tells the
 * delegate. paint writes the item's name to the right of the square icon.
 */
#include "editor/BrowserListBoxItem.h"

#include "editor/ShellStyle.h"
#include "presets/Preset.h"

BrowserListBoxItem::BrowserListBoxItem(BrowserListBoxItemDelegate* itemDelegate) : delegate(itemDelegate)
{
    addAndMakeVisible(button);
    // Clicks on the row select it in the list; clicks on the star reach the star.
    setInterceptsMouseClicks(false, true);
    button.onClick = [this] { starClicked(); };
}

void BrowserListBoxItem::setItem(PresetObject* newItem)
{
    item = newItem;
    button.item = newItem;
    if (item == nullptr)
        return;
    if (auto* preset = dynamic_cast<Preset*>(item))
    {
        button.setEnabled(true);
        // A preset's star takes its own clicks; a directory's button takes none, so those clicks
        // fall through to the list and select the row.
        button.setInterceptsMouseClicks(true, true);
        button.setToggleState(preset->favourite, juce::dontSendNotification);
    }
    else
    {
        button.setEnabled(false);
        button.setInterceptsMouseClicks(false, false);
    }
    button.repaint();
    repaint();
}

void BrowserListBoxItem::starClicked()
{
    auto* preset = dynamic_cast<Preset*>(item);
    if (preset == nullptr)
        return;
    // A toggle button flips its state before onClick runs, so this is the state the user has just
    // chosen.
    preset->setFavourite(button.getToggleState());
    if (delegate != nullptr)
        delegate->favouriteToggled(preset);
}

void BrowserListBoxItem::resized()
{
    button.setBounds(1, 1, getHeight() - 2, getHeight() - 2);
}

void BrowserListBoxItem::paint(juce::Graphics& g)
{
    if (item == nullptr)
        return;
    const int width = getWidth();
    const int height = getHeight();
    g.setColour(juce::Colour(0xffffffff));
    g.setFont(ShellStyle::lightFontOfHeight(0.75f * static_cast<float>(height)));
    // At height 20 the icon covers x 1 to 19, and the text runs from x 24 to the row's right edge.
    g.drawText(item->name, height - 2 + 6, 1, width - 6 - (height - 2), height - 2, juce::Justification::topLeft, true);
}
