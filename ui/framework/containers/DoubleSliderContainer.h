#pragma once

#include "ui/framework/containers/HostValueContainer.h"

#include <memory>
#include <string>
#include <vector>

class DoubleSliderView;
class Parameter;

// A low and a high frequency on one bar (the edges of a band). Host changes of either move its
// handle at the next tick; the view writes drags to both host parameters. A right click offers
// both parameters, low first.
class DoubleSliderContainer : public HostValueContainer
{
public:
    // The values, each one's 32 bits read as an ARGB colour, replace the region colours from
    // the left.
    DoubleSliderContainer(Parameter* low, Parameter* high, std::string titleText, const std::vector<float>& values);
    ~DoubleSliderContainer() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setDimmed(bool shouldBeDimmed) override;

    std::unique_ptr<DoubleSliderView> view;

protected:
    void showHostValue(std::size_t slot, float value) override;
};
