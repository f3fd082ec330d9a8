#pragma once

#include "ui/framework/containers/HostValueContainer.h"
#include "ui/framework/containers/KnobContainer.h"
#include "ui/framework/containers/MutableModeRow.h"
#include "ui/framework/containers/OnOffContainer.h"
#include "ui/framework/containers/RadioContainer.h"
#include "ui/framework/containers/SliderContainer.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class Parameter;

// A panel that shows the same parameters differently depending on a mode: it owns ready
// controls (three sliders and three knobs for parameters 1 to 3, a scale selector and an on/off
// switch for parameter 2) and stacks the rows a product chooses from them, each row showing its
// value in the range and unit the mode table gives. Host changes show at the next tick of the
// editor's timer, on which the rows update too.
class MutableContainer : public HostValueContainer
{
public:
    // A row of the panel: one of the ready controls and its share of the height.
    struct Row
    {
        UIContainer* control = nullptr;
        float weight = 1.0f;
    };

    // The parameters in order; the ready controls show parameters 1, 2 and 3 (none where the
    // list is shorter).
    MutableContainer(std::vector<Parameter*> shownParameters, std::string titleText);
    ~MutableContainer() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setColour(juce::Colour colour) override;
    // The panel's controls fade with it; a row's own dimming rule applies again at its next
    // change.
    void setDimmed(bool shouldBeDimmed) override;
    void update() override;

    // Shows these rows stacked top to bottom, each as high as its weight's share; the other
    // ready controls are hidden.
    void setRows(std::vector<Row> newRows);
    // The row under a height in the panel; 0 without rows.
    std::size_t rowAt(float y) const;
    // The current mode's entry for a row; null when the table has none.
    const MutableModeRow* modeRowAt(std::size_t row) const;

    // Not owned; null until a product sets one.
    const MutableModeTable* modeTable = nullptr;
    std::string mode = "Volume";
    std::array<std::unique_ptr<SliderContainer>, 3> sliders;
    std::array<std::unique_ptr<KnobContainer>, 3> knobs;
    std::unique_ptr<RadioContainer> scaleSelector;
    // Made and attached, but shown in no row of its own.
    std::unique_ptr<OnOffContainer> onOffSwitch;
    // The sliders, knobs and scale selector, in that order.
    std::vector<UIContainer*> controls;
    std::vector<Row> rows;
    const std::vector<Parameter*> parameters;

protected:
    void showHostValue(std::size_t slot, float value) override;

private:
    void layoutRows();
    Parameter* parameterAt(std::size_t index) const;
};
