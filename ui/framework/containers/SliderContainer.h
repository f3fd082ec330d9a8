#pragma once

#include "ui/framework/containers/CustomSlider.h"
#include "ui/framework/containers/UIContainer.h"
#include "ui/lookandfeel/SliderLookAndFeel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A vertical slider bound two-way to its host parameter through the framework's slider
// attachment (gestures and undo through the parameter state). When the engine publishes a
// live value for the parameter, it shows it as a value bar or arc.
class SliderContainer : public UIContainer
{
public:
    SliderContainer(ParameterBase* shownParameter, std::string titleText, std::vector<std::string> options);
    ~SliderContainer() override;

    void resized() override;
    void setParameter(ParameterBase* newParameter) override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setColour(juce::Colour colour) override;
    void setDimmed(bool shouldBeDimmed) override;
    void update() override;

    // Declared before the slider, so the slider goes first.
    SliderLookAndFeel lookAndFeel;
    std::unique_ptr<CustomSlider> slider;
    // Narrower by the title height (the dry/wet slider).
    bool narrow = false;
    // Not owned; set by attach.
    juce::AudioProcessor* processor = nullptr;
    float* liveValue = nullptr;
    std::uint8_t* activity = nullptr;
    float lastLiveValue = 0.0f;

protected:
    // Shows a changed live value; false when the engine publishes none.
    bool followLiveValue();
};
