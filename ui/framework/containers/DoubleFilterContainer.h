#pragma once

#include "ui/framework/containers/DoubleFilterParameters.h"
#include "ui/framework/containers/HostValueContainer.h"
#include "ui/views/DoubleFilterView.h"

#include <memory>
#include <string>

// Two filters on one pad (DoubleFilterView): follows their host parameters at the editor's tick,
// the engine's live values, and offers both frequencies (B's first) to the control editor on a
// right click. Its own parameter is filter A's frequency.
class DoubleFilterContainer : public HostValueContainer
{
public:
    DoubleFilterContainer(const DoubleFilterParameters& filters, std::string titleText);
    ~DoubleFilterContainer() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setColour(juce::Colour colour) override;
    void setDimmed(bool shouldBeDimmed) override;
    void update() override;

    // Filter A's handle and toggle: each channel moved a sixth of the way to white.
    static juce::Colour lighterShade(juce::Colour accent);
    // Filter B's: each channel scaled by five sixths.
    static juce::Colour darkerShade(juce::Colour accent);

    std::unique_ptr<DoubleFilterView> view;

protected:
    void showHostValue(std::size_t slot, float value) override;
};
