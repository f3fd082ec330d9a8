#pragma once

#include "ui/framework/containers/UIContainer.h"
#include "ui/views/GrainsComponent.h"
#include "ui/views/GranulizerViewBackground.h"

#include <memory>
#include <string>

class ParameterUI;

// The grain display: a perspective floor under a cloud of grain streaks. The grains are the
// live floats of its editor-only entry, ten per grain in the grain record layout; at every tick
// the picture takes them and is redrawn only when they changed.
class GranulizerViewContainer : public UIContainer
{
public:
    GranulizerViewContainer(ParameterUI* shownEntry, std::string titleText);
    ~GranulizerViewContainer() override;

    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setDimmed(bool shouldBeDimmed) override;
    void update() override;

    std::unique_ptr<GranulizerViewBackground> background;
    std::unique_ptr<GrainsComponent> grains;
    // The engine's grain records; null when the entry publishes no whole record.
    float* liveGrains = nullptr;
    std::size_t liveGrainCount = 0;
};
