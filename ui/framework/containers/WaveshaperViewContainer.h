#pragma once

#include "ui/framework/containers/UIContainer.h"
#include "ui/views/WaveshaperWindow.h"

#include <memory>
#include <string>

class Parameter;

// A waveshaper's transfer curve. With a vertical and a horizontal parameter a drag over the
// curve sets both; without them the curve only shows. Nothing in it changes per tick.
class WaveshaperViewContainer : public UIContainer
{
public:
    WaveshaperViewContainer(Parameter* shownParameter, std::string titleText, Parameter* vertical = nullptr,
                            Parameter* horizontal = nullptr);

    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setColour(juce::Colour colour) override;
    void setDimmed(bool shouldBeDimmed) override;

    std::unique_ptr<WaveshaperWindow> window;
};
