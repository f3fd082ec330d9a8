#pragma once

#include "ui/framework/containers/HostValueContainer.h"
#include "ui/views/MultibandCompressorBandView.h"

#include <memory>
#include <string>
#include <vector>

class Parameter;

// One band of the multiband compressor under its own title: the band view over the band's
// lower and upper threshold and, with four parameters, their ratios. Host changes show at the
// next tick; the level and mark come from two live floats the multiband container hands over.
class MultibandCompressorBandContainer : public HostValueContainer
{
public:
    // Lower threshold, upper threshold and, optionally, lower ratio and upper ratio.
    MultibandCompressorBandContainer(const std::vector<Parameter*>& bandParameters, std::string name);

    void mouseDown(const juce::MouseEvent& event) override;
    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setColour(juce::Colour colour) override;
    void setDimmed(bool shouldBeDimmed) override;
    // Repaints the view when the live values or a host value changed.
    void update() override;

    bool hasRatios = false;
    // Two floats, mark then level, in decibels; null when the engine publishes none.
    float* live = nullptr;
    std::unique_ptr<MultibandCompressorBandView> view;
    // Not owned.
    Parameter* lowerThreshold = nullptr;
    Parameter* upperThreshold = nullptr;
    Parameter* lowerRatio = nullptr;
    Parameter* upperRatio = nullptr;

protected:
    void showHostValue(std::size_t slot, float value) override;

private:
    bool hostValueChanged = false;
};
