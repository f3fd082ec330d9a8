#pragma once

#include "ui/framework/containers/UIContainer.h"

#include <memory>
#include <string>

class LEDView;

// A lamp fed by the engine's live value of its editor-only entry. In flash mode (a section's
// title-bar lamp) a positive live value is a trigger: the lamp lights at its level, takes the
// trigger out of the cell and fades over the next ticks.
class LEDContainer : public UIContainer
{
public:
    LEDContainer(ParameterBase* shownParameter, std::string titleText);
    ~LEDContainer() override;

    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setColour(juce::Colour colour) override;
    void update() override;

    // Takes this tick's live values into the lamps; true when a lamp changed (update then
    // repaints the view).
    bool refreshLamps();
    // The next brightness of a fading lamp: 1.0, 0.88, 0.52, then off.
    static float fadedLevel(float level) noexcept;

    std::unique_ptr<LEDView> view;

private:
    bool followLiveValues();
    bool flashOnTriggers();
};
