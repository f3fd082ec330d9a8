#pragma once

#include "ui/framework/containers/UIContainer.h"

#include <memory>
#include <string>

class PeakMeterView;

// A level meter fed by the engine's live value of its editor-only entry. Repaints only when a
// level changes, or on every tick while the meter pulses.
class PeakMeterContainer : public UIContainer
{
public:
    PeakMeterContainer(ParameterBase* shownParameter, std::string titleText);
    ~PeakMeterContainer() override;

    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setColour(juce::Colour colour) override;
    void setDimmed(bool shouldBeDimmed) override;
    void update() override;

    std::unique_ptr<PeakMeterView> view;
};
