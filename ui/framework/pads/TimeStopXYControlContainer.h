#pragma once

#include "ui/framework/pads/TimeStopXYControlView.h"
#include "ui/framework/pads/XYControlContainer.h"

#include <string>

// The time-stop pad's container: X the ramp shape, Y the time, and the momentary stop
// parameter, which it sets back to 0 should it go away while the pad is pressed.
class TimeStopXYControlContainer : public XYControlContainer<TimeStopXYControlView>
{
public:
    TimeStopXYControlContainer(ParameterBase* xParameter, Parameter* yParameter, Parameter* stopParameter,
                               std::string titleText);
    ~TimeStopXYControlContainer() override;

    void attach(juce::AudioProcessorValueTreeState& state) override;

protected:
    void showHostValue(std::size_t slot, float value) override;

private:
    static constexpr std::size_t stopSlot = 2;
};
