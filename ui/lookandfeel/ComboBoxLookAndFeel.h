#pragma once

#include "ui/lookandfeel/CommonLookAndFeel.h"

// A dropdown list: the box itself draws nothing (its container shows the value), and the open
// list is a dark panel tinted with the item colour, each item a coloured bar with white text,
// several columns for long lists.
class ComboBoxLookAndFeel : public CommonLookAndFeel
{
public:
    // Items without a colour of their own, and the tint of the list; the container keeps it at
    // its accent colour.
    juce::Colour itemColour{0xff00b8f8};

    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu(juce::ComboBox& box, juce::Label& label) override;

    void drawPopupMenuBackground(juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                           const juce::String& shortcutKeyText, const juce::Drawable* icon,
                           const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader(juce::Graphics& g, const juce::Rectangle<int>& area,
                                    const juce::String& sectionName) override;
    juce::Font getPopupMenuFont() override;

    // Twenty items to a column at most, as far as the screen allows.
    static int minimumColumnsFor(int itemCount);
    // The bar of an item: the current choice in its own colour, the others darker, or lighter
    // under the mouse; always at the same alpha, so a dimmed control's list looks the same.
    juce::Colour itemFill(const juce::Colour* ownColour, bool isHighlighted, bool isTicked) const;
};
