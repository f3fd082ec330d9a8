/*
 * Wraps a text button whose clicks go to an optional delegate; the container keeps the button's
 * look-and-feel in step with its colour and dim state.
 */
#include "ui/framework/containers/SimpleButtonContainer.h"

SimpleButtonContainer::SimpleButtonContainer(ParameterBase* shownParameter, std::string titleText)
    : UIContainer(shownParameter, titleText),
      button(std::make_unique<juce::TextButton>(juce::String::fromUTF8(titleText.c_str())))
{
    // The look-and-feel is a member; the destructor detaches it again before the button goes.
    button->setLookAndFeel(&buttonLookAndFeel);
    addAndMakeVisible(*button);
    buttonLookAndFeel.dimmed = dimmed;
    hideTitle();
    button->addListener(this);
}

SimpleButtonContainer::~SimpleButtonContainer()
{
    button->removeListener(this);
    button->setLookAndFeel(nullptr);
}

// Nothing to bind: the button writes no parameter.
void SimpleButtonContainer::attach(juce::AudioProcessorValueTreeState&) {}

void SimpleButtonContainer::buttonClicked(juce::Button*)
{
    // Clicks are dropped while no delegate is set.
    if (buttonDelegate != nullptr)
        buttonDelegate->simpleButtonClicked(*this);
}

void SimpleButtonContainer::setColour(juce::Colour colour)
{
    accentColour = colour;
    buttonLookAndFeel.accentColour = colour;
}

void SimpleButtonContainer::setDimmed(bool shouldBeDimmed)
{
    dimmed = shouldBeDimmed;
    titleDirty = true;
    buttonLookAndFeel.dimmed = shouldBeDimmed;
}

void SimpleButtonContainer::resized()
{
    UIContainer::resized();
    const float left = getMarginLeft();
    const float top = getMarginTop();
    // The button fills the container less its margins, truncated to whole pixels.
    button->setBounds(static_cast<int>(left), static_cast<int>(top),
                      static_cast<int>(static_cast<float>(getWidth()) - (getMarginRight() + left)),
                      static_cast<int>(static_cast<float>(getHeight()) - (top + getMarginBottom())));
}
