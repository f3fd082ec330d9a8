#pragma once

#include "ui/framework/containers/HostValueContainer.h"

#include <memory>
#include <string>

class Parameter;
class ParameterUI;
class RadioContainer;
class SimpleCurveView;

// A draggable shaping curve bound to its host parameter, optionally with a dot at the live level
// of an editor-only entry and a switch, in the bottom-right corner, that makes the curve bipolar.
class SimpleCurveContainer : public HostValueContainer
{
public:
    // marker and switchParameter may be null.
    SimpleCurveContainer(Parameter* curve, std::string titleText, ParameterUI* marker, Parameter* switchParameter);
    ~SimpleCurveContainer() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setColour(juce::Colour colour) override;
    void setDimmed(bool shouldBeDimmed) override;
    void update() override;

    std::unique_ptr<SimpleCurveView> view;
    // Present only with a switch parameter.
    std::unique_ptr<RadioContainer> bipolarSwitch;
    ParameterUI* markerSource = nullptr;

protected:
    void showHostValue(std::size_t slot, float value) override;

private:
    void followMarkers();
    void followLiveTension();
};
