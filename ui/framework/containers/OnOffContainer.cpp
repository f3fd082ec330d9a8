/*
 * Shows one stepped parameter as a toggle button with its own look and feel. The button starts
 * from the parameter's default, and host values arrive through slot 0 and set it without a click
 * notification. A click reads the host's current value and writes the opposite. Colour and dimming
 * go to the look and feel, which draws the button.
 */
#include "ui/framework/containers/OnOffContainer.h"

#include "engine/parameters/Parameter.h"
#include "ui/framework/containers/LeftClickToggleButton.h"

#include <cmath>

OnOffContainer::OnOffContainer(ParameterBase* shownParameter, std::string titleText, std::vector<std::string> options)
    : HostValueContainer(shownParameter, std::move(titleText)), button(std::make_unique<LeftClickToggleButton>())
{
    const auto* shown = dynamic_cast<const Parameter*>(shownParameter);
    // An absent parameter, or one that is not a Parameter, starts the button in the normal state.
    button->setState(shown != nullptr && shown->defaultValue != 0.0f ? juce::Button::buttonDown
                                                                     : juce::Button::buttonNormal);
    addAndMakeVisible(*button);

    // Any other option count leaves the look and feel's captions as they are.
    if (options.size() == 2)
    {
        buttonLookAndFeel.onText = juce::String::fromUTF8(options[0].c_str());
        buttonLookAndFeel.offText = juce::String::fromUTF8(options[1].c_str());
    }
    else if (options.size() == 1)
    {
        buttonLookAndFeel.onText = buttonLookAndFeel.offText = juce::String::fromUTF8(options[0].c_str());
    }
    buttonLookAndFeel.accentColour = accentColour;
    buttonLookAndFeel.dimmed = dimmed;
    button->setLookAndFeel(&buttonLookAndFeel);

    button->onClick = [this] { toggle(); };
}

OnOffContainer::~OnOffContainer()
{
    // Detaches the look and feel while it still exists, before the members are destroyed.
    button->setLookAndFeel(nullptr);
}

void OnOffContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    if (parameter != nullptr)
        listen(0, state, juce::String::fromUTF8(parameter->id.c_str()));
}

bool OnOffContainer::isOnAt(float value) const
{
    // Rounding makes 0.4 off and 0.5 on, since std::round takes halves away from zero.
    return std::round(value) != 0.0f;
}

void OnOffContainer::showHostValue(std::size_t, float value)
{
    // dontSendNotification keeps a host change from firing onClick and writing the value back.
    button->setToggleState(isOnAt(value), juce::dontSendNotification);
}

void OnOffContainer::toggle()
{
    auto& host = connection(0);
    host.beginUndoStep();
    // The new value comes from the host's current value, not from the button's shown state.
    host.setValue(isOnAt(host.currentValue()) ? 0.0f : 1.0f);
}

void OnOffContainer::setColour(juce::Colour colour)
{
    accentColour = colour;
    buttonLookAndFeel.accentColour = colour;
}

void OnOffContainer::setDimmed(bool shouldBeDimmed)
{
    dimmed = shouldBeDimmed;
    buttonLookAndFeel.dimmed = shouldBeDimmed;
    titleDirty = true;
    repaint();
}

void OnOffContainer::resized()
{
    UIContainer::resized();

    const auto width = static_cast<float>(getWidth());
    const float bodyHeight = static_cast<float>(getHeight()) - getTitleHeight();
    // Example: compact at a width of 90 gives a 30 by 30 square centred in the body, before
    // margins are taken off.
    const float buttonWidth = compact ? width / 3.0f : width;
    const float buttonHeight = compact ? width / 3.0f : bodyHeight;
    const float left = getMarginLeft();
    const float right = getMarginRight();
    const float top = getMarginTop();
    const float bottom = getMarginBottom();

    button->setBounds(static_cast<int>(left + (width - buttonWidth) / 2.0f),
                      static_cast<int>(top + (bodyHeight - buttonHeight) / 2.0f + getTitleHeight()),
                      static_cast<int>(buttonWidth - (right + left)), static_cast<int>(buttonHeight - (top + bottom)));
}
