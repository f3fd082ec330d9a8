/*
 * Styles the dropdown control and its popup list. The closed box draws nothing and leaves its
 * label where it is. The popup takes a minimum column count from its item count and gets a
 * gradient background tinted by itemColour. Its items are filled bars coloured by itemFill, each
 * showing centred white text or an icon.
 */
#include "ui/lookandfeel/ComboBoxLookAndFeel.h"

#include "ui/lookandfeel/UIFonts.h"

namespace
{
constexpr float dropdownBoxFontHeight = 20.0f;
constexpr float dropdownListFontHeight = 22.0f;
constexpr int dropdownItemsPerColumn = 20;
constexpr std::uint8_t dropdownItemAlpha = 0xb2;
constexpr std::uint8_t dropdownListTopAlpha = 0x40;
constexpr std::uint8_t dropdownListBottomAlpha = 0x0d;
} // namespace

void ComboBoxLookAndFeel::drawComboBox(juce::Graphics&, int, int, bool, int, int, int, int, juce::ComboBox&) {}

juce::Font ComboBoxLookAndFeel::getComboBoxFont(juce::ComboBox&)
{
    return getUIBaseFont().withHeight(dropdownBoxFontHeight);
}

void ComboBoxLookAndFeel::positionComboBoxText(juce::ComboBox&, juce::Label&) {}

int ComboBoxLookAndFeel::minimumColumnsFor(int itemCount)
{
    // Integer division plus one: 19 items give 1 column, 20 give 2, 45 give 3, and an empty list
    // still gets 1.
    return itemCount / dropdownItemsPerColumn + 1;
}

juce::PopupMenu::Options ComboBoxLookAndFeel::getOptionsForComboBoxPopupMenu(juce::ComboBox& box, juce::Label& label)
{
    return juce::LookAndFeel_V4::getOptionsForComboBoxPopupMenu(box, label)
        .withMinimumNumColumns(minimumColumnsFor(box.getNumItems()));
}

void ComboBoxLookAndFeel::drawPopupMenuBackground(juce::Graphics& g, int, int height)
{
    // Fills the opaque background first, then lays a translucent vertical gradient of itemColour
    // over it, stronger at the top and fading towards the bottom; the width is not needed because
    // the gradient runs only down the height.
    g.fillAll(UIColours::background);
    g.setGradientFill(juce::ColourGradient(UIColours::withAlphaByte(itemColour, dropdownListTopAlpha), 0.0f, 0.0f,
                                           UIColours::withAlphaByte(itemColour, dropdownListBottomAlpha), 0.0f,
                                           static_cast<float>(height), false));
    g.fillAll();
}

juce::Colour ComboBoxLookAndFeel::itemFill(const juce::Colour* ownColour, bool isHighlighted, bool isTicked) const
{
    // The ticked item keeps this colour. The others are lightened under the mouse or have their
    // channels halved, and every result gets the same alpha byte.
    auto fill = ownColour != nullptr ? *ownColour : itemColour;
    if (!isTicked)
        fill = isHighlighted ? UIColours::towardsWhite(fill, 0.8333333f) : UIColours::scaledChannels(fill, 0.5f);
    return UIColours::withAlphaByte(fill, dropdownItemAlpha);
}

void ComboBoxLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool, bool,
                                            bool isHighlighted, bool isTicked, bool, const juce::String& text,
                                            const juce::String&, const juce::Drawable* icon,
                                            const juce::Colour* textColour)
{
    g.setColour(itemFill(textColour, isHighlighted, isTicked));
    g.fillRect(area);
    // An icon replaces the text and is fitted, centred, within the whole bar.
    if (icon != nullptr)
    {
        icon->drawWithin(g, area.toFloat(), juce::RectanglePlacement::centred, 1.0f);
        return;
    }
    g.setFont(getPopupMenuFont());
    g.setColour(UIColours::white);
    g.drawText(text, area, juce::Justification::centred, true);
}

void ComboBoxLookAndFeel::drawPopupMenuSectionHeader(juce::Graphics& g, const juce::Rectangle<int>& area,
                                                     const juce::String& sectionName)
{
    g.setFont(getPopupMenuFont());
    g.setColour(UIColours::white);
    g.drawText(sectionName, area, juce::Justification::centredLeft, true);
}

juce::Font ComboBoxLookAndFeel::getPopupMenuFont()
{
    return getUIBaseFont().withHeight(dropdownListFontHeight);
}
