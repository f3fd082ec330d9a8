#pragma once

#include "ui/framework/containers/MultibandCompressorBandContainer.h"
#include "ui/framework/containers/UIContainer.h"

#include <memory>
#include <string>
#include <vector>

class Parameter;
class ParameterUI;

// Three compressor bands side by side, "LOW", "MID" and "HIGH", each with its own title and
// right-click; the live values of the editor-only entry hold two floats per band.
class MultibandCompressorContainer : public UIContainer
{
public:
    static constexpr std::size_t bandCount = 3;

    // Twelve parameters give each band four (thresholds and ratios); otherwise each band takes
    // two of the first six. Fewer than six leave the last bands without parameters.
    MultibandCompressorContainer(ParameterUI* levelsEntry, const std::vector<Parameter*>& parameters,
                                 std::string titleText);

    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setColour(juce::Colour colour) override;
    void setDimmed(bool shouldBeDimmed) override;
    void update() override;

    std::vector<std::unique_ptr<MultibandCompressorBandContainer>> bands;
    bool fourPerBand = false;
};
