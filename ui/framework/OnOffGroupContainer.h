#pragma once

#include "OnOffContainer.h"

#include <memory>
#include <vector>

class Parameter;

// A grid of button containers filled row by row; attach, colour, dimming and the timer's
// update go to every child in order.
class OnOffGroupContainerBase : public UIContainer
{
public:
    OnOffGroupContainerBase(ParameterBase* firstParameter, std::string titleText);

    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setColour(juce::Colour colour) override;
    void setDimmed(bool shouldBeDimmed) override;
    void update() override;

    std::vector<std::unique_ptr<UIContainer>> children;
    int columnCount = 2;
    // How many children are shown and laid out; 0 shows all.
    int visibleCount = 0;

protected:
    // A child without its own title or margins.
    void addChild(std::unique_ptr<UIContainer> child);
};

// One toggle per parameter.
class OnOffGroupContainer : public OnOffGroupContainerBase
{
public:
    // Option i captions toggle i.
    OnOffGroupContainer(std::vector<Parameter*> parameters, std::string titleText, std::vector<std::string> options);
};

// One toggle per bit of one stepped parameter whose maximum is 2^n - 1.
class BitFlagsGroupContainer : public OnOffGroupContainerBase
{
public:
    // Option i captions the toggle of bit i.
    BitFlagsGroupContainer(ParameterBase* shownParameter, std::string titleText, std::vector<std::string> options);

    void attach(juce::AudioProcessorValueTreeState& state) override;

    // Not owned; set by attach.
    juce::RangedAudioParameter* hostParameter = nullptr;
};
