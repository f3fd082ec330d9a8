#pragma once

#include "ui/framework/containers/UIContainer.h"
#include "ui/lookandfeel/ButtonLookAndFeel.h"

#include <memory>
#include <string>

class SimpleButtonContainer;

// Told when a push button is clicked.
class SimpleButtonContainerDelegate
{
public:
    virtual ~SimpleButtonContainerDelegate() = default;
    virtual void simpleButtonClicked(SimpleButtonContainer& container) = 0;
};

// A push button that reports clicks to its delegate; not bound to a parameter.
class SimpleButtonContainer : public UIContainer, public juce::Button::Listener
{
public:
    // The button shows the title as given (not upper-cased); the container shows no title.
    SimpleButtonContainer(ParameterBase* shownParameter, std::string titleText);
    ~SimpleButtonContainer() override;

    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setColour(juce::Colour colour) override;
    void setDimmed(bool shouldBeDimmed) override;

    void buttonClicked(juce::Button* clicked) override;

    // Not owned.
    SimpleButtonContainerDelegate* buttonDelegate = nullptr;
    // Declared before the button, so the button goes first.
    ButtonLookAndFeel buttonLookAndFeel;
    std::unique_ptr<juce::TextButton> button;
};
