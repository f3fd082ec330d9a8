/*
 * Builds one toggle button per option, or per integer value of the parameter, all sharing one
 * look-and-feel and one radio group. Host values arrive through showHostValue on slot 0 and switch
 * on the matching button without firing its click. A click maps the button's index to a parameter
 * value and writes it through the same connection. resized lays the buttons out either side by
 * side or stacked.
 */
#include "ui/framework/containers/RadioContainer.h"

#include "engine/parameters/Parameter.h"
#include "ui/framework/containers/LeftClickToggleButton.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int radioGroup = 1;
// Longest display text a button asks a parameter's text function for.
constexpr int choiceTextLength = 32;
} // namespace

RadioContainer::RadioContainer(ParameterBase* shownParameter, std::string titleText, std::vector<std::string> options)
    : HostValueContainer(shownParameter, std::move(titleText))
{
    buttonLookAndFeel.accentColour = accentColour;
    buttonLookAndFeel.dimmed = dimmed;
    buttonLookAndFeel.squareBody = false;

    if (!options.empty())
    {
        for (const auto& option : options)
            addChoiceButton(juce::String::fromUTF8(option.c_str()));
    }
    else if (const auto* shown = dynamic_cast<const Parameter*>(shownParameter);
             shown != nullptr && shown->textFunction != nullptr)
    {
        // Both ends are included: a minimum of 0 and a maximum of 3 give four buttons, each
        // labelled by the text function for its value.
        for (auto i = static_cast<int>(shown->minimum); static_cast<float>(i) <= shown->maximum; ++i)
            addChoiceButton(juce::String::fromUTF8(
                shown->textFunction(i, static_cast<float>(i), choiceTextLength).c_str()));
    }
}

RadioContainer::~RadioContainer()
{
    // The buttons hold a pointer to the member look-and-feel, so each button is detached from it
    // first.
    for (auto& button : buttons)
        button->setLookAndFeel(nullptr);
}

void RadioContainer::addChoiceButton(const juce::String& text)
{
    const std::size_t index = buttons.size();
    auto& button = buttons.emplace_back(std::make_unique<LeftClickToggleButton>(text));
    addAndMakeVisible(*button);
    button->setLookAndFeel(&buttonLookAndFeel);
    button->setRadioGroupId(radioGroup);
    // The index is captured at creation and matches the button's position in buttons.
    button->onClick = [this, index] { buttonClicked(index); };
}

void RadioContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    if (parameter != nullptr)
        listen(0, state, juce::String::fromUTF8(parameter->id.c_str()));
}

void RadioContainer::showHostValue(std::size_t, float value)
{
    const auto lastIndex = static_cast<float>(buttons.size()) - 1.0f;
    // Example: five proportional buttons and a value of 0.5 give round(4 * 0.5) = 2. Otherwise the
    // value is truncated to an index, and an index out of range leaves every button as it was.
    const int index = proportional ? static_cast<int>(std::round(lastIndex * value)) : static_cast<int>(value);
    if (juce::isPositiveAndBelow(index, static_cast<int>(buttons.size())))
        buttons[static_cast<std::size_t>(index)]->setToggleState(true, juce::dontSendNotification);
}

float RadioContainer::valueOfButton(std::size_t index) const
{
    const auto position = static_cast<float>(index);
    if (!proportional)
        return position;
    // A single proportional button stands for the start of the range.
    return buttons.size() > 1 ? position / static_cast<float>(buttons.size() - 1) : 0.0f;
}

void RadioContainer::buttonClicked(std::size_t index)
{
    auto& host = connection(0);
    host.beginUndoStep();
    // Buttons the radio group switches off report clicks too; only the one under the mouse acts.
    if (buttons[index]->getState() == juce::Button::buttonNormal)
        return;
    host.setValue(valueOfButton(index));
}

void RadioContainer::setColour(juce::Colour colour)
{
    accentColour = colour;
    buttonLookAndFeel.accentColour = colour;
}

void RadioContainer::setDimmed(bool shouldBeDimmed)
{
    dimmed = shouldBeDimmed;
    buttonLookAndFeel.dimmed = shouldBeDimmed;
    // Marks the title for redrawing.
    titleDirty = true;
    repaint();
}

void RadioContainer::resized()
{
    UIContainer::resized();
    if (buttons.empty())
        return;

    const auto count = static_cast<float>(buttons.size());
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    const float gap = 0.5f * metrics().lineWidth();
    const float left = getMarginLeft();
    const float right = getMarginRight();
    const float top = getMarginTop();
    const float bottom = getMarginBottom();
    const float titleSpace = getTitleHeight();

    for (std::size_t k = 0; k < buttons.size(); ++k)
    {
        const auto position = static_cast<float>(k);
        if (horizontal)
        {
            // Example: width 200 with no margins, four buttons and a gap of 1 give (200 - 3) / 4 =
            // 49.25 per button, so button 2 starts at 2 * 49.25 + 2 = 100.5, truncated to 100.
            const float buttonWidth = (width - (left + right) - (count - 1.0f) * gap) / count;
            const float buttonHeight = height - titleSpace - (top + bottom);
            buttons[k]->setBounds(static_cast<int>(position * buttonWidth + position * gap + left),
                                  static_cast<int>(top + titleSpace), static_cast<int>(buttonWidth),
                                  static_cast<int>(buttonHeight));
        }
        else
        {
            float buttonWidth = width - (left + right);
            // The limit compares against the height below the title, with the margins left in.
            if (squareButtons)
                buttonWidth = std::min(buttonWidth, height - titleSpace);
            const float buttonHeight = (height - titleSpace - (top + bottom) - (count - 1.0f) * gap) / count;
            // Stacked buttons are centred horizontally.
            buttons[k]->setBounds(static_cast<int>((width - buttonWidth) / 2.0f),
                                  static_cast<int>(top + titleSpace + position * buttonHeight + position * gap),
                                  static_cast<int>(buttonWidth), static_cast<int>(buttonHeight));
        }
    }
}
