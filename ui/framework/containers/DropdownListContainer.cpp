/*
 * Keeps a combo box, a centred label and two arrows on one item index of a stepped parameter,
 * where item i stands for parameter value firstItemValue + i. The items come from the parameter's
 * text function or from readable options. Host changes enter through showHostValue, which sets
 * selectedIndex and shows it. Picks from the list or the arrows go through choose, which shows the
 * item and writes its value to the host. Combo box ids are the item index plus one, because id 0
 * means that nothing is selected.
 */
#include "ui/framework/containers/DropdownListContainer.h"

#include "engine/parameters/Parameter.h"
#include "ui/framework/containers/HostParameterGesture.h"
#include "ui/lookandfeel/UIFonts.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace
{
// Longest display text the list asks a parameter's text function for.
constexpr int dropdownItemTextLength = 32;
constexpr float dropdownPreviousDirection = 0.5f;
constexpr float dropdownNextDirection = 0.0f;
} // namespace

DropdownListContainer::DropdownListContainer(ParameterBase* shownParameter, std::string titleText,
                                             std::vector<std::string> options, std::vector<float> values)
    : HostValueContainer(dynamic_cast<Parameter*>(shownParameter), std::move(titleText)),
      choiceParameter(dynamic_cast<Parameter*>(shownParameter)), useItemColours(!values.empty()),
      valueLabel(std::make_unique<juce::Label>()), comboBox(std::make_unique<juce::ComboBox>()),
      previousButton(std::make_unique<CustomArrowButton>("previous", dropdownPreviousDirection, accentColour)),
      nextButton(std::make_unique<CustomArrowButton>("next", dropdownNextDirection, accentColour))
{
    if (choiceParameter != nullptr && choiceParameter->textFunction != nullptr)
    {
        firstItemValue = static_cast<int>(choiceParameter->minimum);
        // One item per whole value from the minimum through the maximum: a range of 1 to 3 gives
        // three items, and firstItemValue is 1.
        for (int i = firstItemValue; static_cast<float>(i) <= choiceParameter->maximum; ++i)
            items.add(juce::String::fromUTF8(
                choiceParameter->textFunction(i, static_cast<float>(i), dropdownItemTextLength).c_str()));
    }
    else
    {
        for (const auto& option : options)
            items.add(readableOption(option));
    }
    for (const float value : values)
        itemColours.push_back(colourOfValue(value));
    fillComboBox();

    valueLabel->setJustificationType(juce::Justification::centred);
    // Clicks go through to the combo box below.
    valueLabel->setInterceptsMouseClicks(false, false);
    lookAndFeel.itemColour = accentColour;
    comboBox->setLookAndFeel(&lookAndFeel);
    comboBox->onChange = [this] {
        // Id 0 means no selection and sets nothing.
        if (const int id = comboBox->getSelectedId(); id != 0)
            choose(id - 1);
    };
    previousButton->onClick = [this] { selectPrevious(); };
    nextButton->onClick = [this] { selectNext(); };

    // The arrows lie above the combo box, the combo box above the label.
    addAndMakeVisible(*valueLabel);
    addAndMakeVisible(*comboBox);
    addAndMakeVisible(*previousButton);
    addAndMakeVisible(*nextButton);
    applyColours();
}

DropdownListContainer::~DropdownListContainer()
{
    // The popup closes before the combo box goes, and the combo box is told to drop the
    // look-and-feel it holds.
    comboBox->hidePopup();
    comboBox->setLookAndFeel(nullptr);
}

juce::String DropdownListContainer::readableOption(const std::string& option)
{
    juce::String readable;
    for (std::size_t i = 0; i < option.size(); ++i)
    {
        // Reads the option one byte at a time; a capital at index 0 gets no leading space.
        if (i > 0 && option[i] >= 'A' && option[i] <= 'Z')
            readable << ' ';
        readable << juce::String::charToString(static_cast<juce::juce_wchar>(static_cast<unsigned char>(option[i])));
    }
    return readable;
}

juce::Colour DropdownListContainer::colourOfValue(float value)
{
    return juce::Colour(std::bit_cast<std::uint32_t>(value));
}

void DropdownListContainer::fillComboBox()
{
    // Items get ids from 1; the current item is shown again after the refill, because clearing
    // drops the selection.
    comboBox->clear(juce::dontSendNotification);
    auto* menu = comboBox->getRootMenu();
    for (int i = 0; i < items.size(); ++i)
        menu->addColouredItem(i + 1, items[i], colourOfItem(i));
    showItem(selectedIndex);
}

void DropdownListContainer::useColoursForItems(std::vector<juce::Colour> colours)
{
    itemColours = std::move(colours);
    useItemColours = !itemColours.empty();
    fillComboBox();
}

juce::Colour DropdownListContainer::colourOfItem(int index) const
{
    // A design may list fewer colours than items: the others take the accent colour.
    if (useItemColours && juce::isPositiveAndBelow(index, static_cast<int>(itemColours.size())))
        return itemColours[static_cast<std::size_t>(index)];
    return accentColour;
}

void DropdownListContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    // Without a Parameter there is no host value, so the item at selectedIndex (0 at first) is
    // shown once.
    if (choiceParameter != nullptr)
        listen(0, state, juce::String::fromUTF8(choiceParameter->id.c_str()));
    else
        showItem(selectedIndex);
}

void DropdownListContainer::showHostValue(std::size_t, float value)
{
    // With firstItemValue 1, a host value of 2.4 rounds to 2 and shows item 1. A value off the
    // list leaves selectedIndex outside it and the label blank.
    selectedIndex = static_cast<int>(std::lround(value)) - firstItemValue;
    showItem(selectedIndex);
}

void DropdownListContainer::showItem(int index)
{
    const bool valid = juce::isPositiveAndBelow(index, items.size());
    valueLabel->setText(valid ? items[index] : juce::String(), juce::dontSendNotification);
    comboBox->setSelectedId(valid ? index + 1 : 0, juce::dontSendNotification);
}

void DropdownListContainer::selectPrevious()
{
    if (items.isEmpty())
        return;
    // Steps wrap around: from item 0 of 3, previous gives item 2.
    const int count = items.size();
    // From a value outside the list, the last item.
    choose(juce::isPositiveAndBelow(selectedIndex, count) ? (selectedIndex + count - 1) % count : count - 1);
}

void DropdownListContainer::selectNext()
{
    if (items.isEmpty())
        return;
    const int count = items.size();
    // From the last item, next wraps to item 0; from outside the list it also starts at item 0.
    choose(juce::isPositiveAndBelow(selectedIndex, count) ? (selectedIndex + 1) % count : 0);
}

void DropdownListContainer::choose(int index)
{
    // An index outside the items changes nothing.
    if (!juce::isPositiveAndBelow(index, items.size()))
        return;
    selectedIndex = index;
    showItem(index);

    auto& host = connection(0);
    const auto value = static_cast<float>(index + firstItemValue);
    // The choice it holds already is no change and no undo step.
    if (!host.isConnected() || std::lround(host.currentValue()) == index + firstItemValue)
        return;
    HostParameterGesture::writeOnce(host.getState(), host.getHostParameter(), value);
}

void DropdownListContainer::setColour(juce::Colour colour)
{
    // Worked out before accentColour changes: only items drawn in the accent need a refill, and
    // only when the colour actually differs.
    const bool recolourItems = !useItemColours && colour != accentColour;
    accentColour = colour;
    if (recolourItems)
        fillComboBox();
    applyColours();
}

void DropdownListContainer::setDimmed(bool shouldBeDimmed)
{
    dimmed = shouldBeDimmed;
    titleDirty = true;
    applyColours();
}

void DropdownListContainer::applyColours()
{
    // The dimmed or plain accent goes alike to the list items, the label text and both arrows.
    const auto shown = UIColours::dimmedIf(accentColour, dimmed);
    lookAndFeel.itemColour = shown;
    valueLabel->setColour(juce::Label::textColourId, shown);
    for (auto* arrow : {previousButton.get(), nextButton.get()})
    {
        arrow->colour = shown;
        arrow->repaint();
    }
}

void DropdownListContainer::resized()
{
    UIContainer::resized();

    const float line = metrics().lineWidth();
    const float gap = 2.0f * line;
    const float top = getTitleHeight();
    const auto width = static_cast<float>(getWidth());
    const float body = static_cast<float>(getHeight()) - top;
    // With a line width of 1, a width of 200 and a body of 30, the arrow is min(18, 24, 50) = 18.
    const float arrow = std::min({18.0f * line, 0.8f * body, 0.25f * width});
    const auto whole = [](float value) { return static_cast<int>(value); };

    previousButton->setBounds(whole(gap), whole(top), whole(arrow), whole(body));
    nextButton->setBounds(whole(width - arrow), whole(top), whole(arrow), whole(body));
    // The label sits between the arrows, a gap in from each, and stops a gap short of the bottom.
    valueLabel->setBounds(whole(arrow + gap), whole(top), whole(width - 2.0f * arrow - 2.0f * gap), whole(body - gap));
    // Covers the whole body, so that a click anywhere but on the arrows opens the list.
    comboBox->setBounds(0, whole(top), whole(width), whole(body));
    valueLabel->setFont(getUIFont(metrics()));
}
