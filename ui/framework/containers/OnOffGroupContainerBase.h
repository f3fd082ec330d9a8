#pragma once

#include "ui/framework/containers/UIContainer.h"

#include <memory>
#include <string>
#include <vector>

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
    // The option list of child i: option i alone, or none when there is no option i.
    static std::vector<std::string> optionsOfChild(const std::vector<std::string>& options, std::size_t index);
};
