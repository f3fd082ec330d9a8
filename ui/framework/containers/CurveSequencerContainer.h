#pragma once

#include "ui/framework/containers/UIContainer.h"
#include "ui/views/CurveSequencerStepDelegate.h"

#include <memory>
#include <string>
#include <vector>

class CurveSequencerGrid;
class CurveSequencerStep;
class Parameter;

// Sixteen curve segments on a value grid. The first sixteen parameters are the steps' values;
// with exactly 32 the second sixteen are their curve types, shown in footers under the steps.
// The builder refuses fewer than sixteen. Host changes and preset loads show on the editor's
// ticks; a product may feed a playhead.
class CurveSequencerContainer : public UIContainer, public CurveSequencerStepDelegate
{
public:
    static constexpr int stepCountLimit = 16;

    CurveSequencerContainer(Parameter* first, std::vector<Parameter*> extra, std::string titleText);
    ~CurveSequencerContainer() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void paint(juce::Graphics&) override {}
    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setColour(juce::Colour colour) override;
    void setDimmed(bool shouldBeDimmed) override;
    void update() override;

    void stepValueChanged(int stepIndex, float value) override;
    // Alternates the accent colour and a darker shade over groups of steps (see groupLength).
    void applyGroupColours();

    // Not owned: the playhead position in steps (whole part the step, fraction the place in it)
    // and its level 0..1, two floats; null for none.
    float* playheadSource = nullptr;
    // The share of each step's height the curve takes; the rest is the footer.
    float curveFraction = 1.0f;
    int stepCount = stepCountLimit;
    // How many steps share a colour: whole bars, quarters or sixteenths of it.
    float groupLength = 1.0f;
    std::unique_ptr<CurveSequencerGrid> grid;
    std::vector<std::unique_ptr<CurveSequencerStep>> steps;
    // The step showing the playhead.
    CurveSequencerStep* currentStep = nullptr;

private:
    void followPlayhead();
};
