#pragma once

#include "ui/framework/containers/UIContainer.h"

#include <memory>
#include <string>
#include <vector>

class ADSRShape;
class Parameter;
class SliderContainer;

// An envelope: one slider column per parameter, the first four (attack, decay, sustain,
// release) untitled under the envelope they draw, further columns (velocity and the like)
// titled beside it. The builder refuses fewer than four parameters.
class ADSRContainer : public UIContainer
{
public:
    static constexpr std::size_t envelopeColumns = 4;

    ADSRContainer(Parameter* first, std::vector<Parameter*> extra, std::string titleText);
    ~ADSRContainer() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setColour(juce::Colour colour) override;
    void setDimmed(bool shouldBeDimmed) override;
    void update() override;

    // The envelope follows the first four sliders.
    void refreshShape();

    std::vector<Parameter*> parameters;
    std::vector<std::unique_ptr<SliderContainer>> sliders;
    std::unique_ptr<ADSRShape> shape;
};
