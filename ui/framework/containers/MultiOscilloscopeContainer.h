#pragma once

#include "ui/framework/containers/MultiCurvesComponent.h"
#include "ui/framework/containers/UIContainer.h"

#include <atomic>
#include <memory>
#include <string>

// Holds the animated modulation picture. Not bound to the parameter state: the chorus editor
// writes the picture's model whenever the parameters it shows change.
class MultiOscilloscopeContainer : public UIContainer
{
public:
    MultiOscilloscopeContainer(ParameterBase* shownParameter, std::string titleText);

    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    // The editor's tick: a changed tint repaints, and the picture moves on by a frame.
    void update() override;

    // Sets the model's delay time; a new value repaints the tint at the next tick.
    void setDelayTime(float delayTimeMs);

    std::unique_ptr<MultiCurvesComponent> curves;
    // Set from the editor's parameter listener (any thread); read by the timer.
    std::atomic<bool> needsRepaint{false};
};
