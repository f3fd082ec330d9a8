#pragma once

#include "ui/framework/containers/UIContainer.h"
#include "ui/views/DoubleCompressorWindow.h"

#include <memory>
#include <string>

class Parameter;
class ParameterUI;

// A transfer curve with an upper (compressing) and a lower (expanding) threshold, dragged
// vertically; the input level comes from the live value of its editor-only entry.
class DoubleCompressorViewContainer : public UIContainer
{
public:
    DoubleCompressorViewContainer(ParameterUI* levelEntry, Parameter* upper, Parameter* lower, std::string titleText);

    void mouseDown(const juce::MouseEvent& event) override;
    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setColour(juce::Colour colour) override;
    void setDimmed(bool shouldBeDimmed) override;
    // Repaints the curve when a threshold or the level changed.
    void update() override;

    // The input level in decibels; null when the engine publishes none.
    float* liveLevel = nullptr;
    std::unique_ptr<DoubleCompressorWindow> window;
    // The window draws its level band only while this is set.
    bool showLevel = true;
    // Not owned.
    Parameter* upperThreshold = nullptr;
    Parameter* lowerThreshold = nullptr;
};
