#pragma once

#include "ui/framework/containers/UIContainer.h"
#include "ui/views/CompressorWindow.h"

#include <memory>
#include <string>

class Parameter;
class ParameterUI;

// A compressor's transfer curve, drawn from five live values of its editor-only entry; dragging
// it sets the threshold and ratio parameters.
class CompressorViewContainer : public UIContainer
{
public:
    CompressorViewContainer(ParameterUI* curveEntry, Parameter* threshold, Parameter* ratio, std::string titleText);

    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setColour(juce::Colour colour) override;
    // Repaints the curve when the engine reports other values; nothing else changes per tick.
    void update() override;

    std::unique_ptr<CompressorWindow> window;
    // Not owned.
    Parameter* thresholdParameter = nullptr;
    Parameter* ratioParameter = nullptr;
};
