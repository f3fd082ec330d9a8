#pragma once

#include "ui/framework/containers/SliderContainer.h"
#include "ui/framework/containers/UIContainer.h"
#include "ui/lookandfeel/ButtonLookAndFeel.h"
#include "ui/views/TableCurvesWindow.h"

#include <memory>
#include <string>
#include <vector>

class Parameter;

// A table view with a vertical slider for the main parameter at its right, a horizontal slider
// for the second parameter below it and a "3D"/"2D" button in the corner between them. The
// shared body of the table waveshaper and wavetable containers; it shows no title.
class TableViewContainer : public UIContainer
{
public:
    // Shares of the content width taken by the right strip (its width) and the bottom strip
    // (its height).
    struct Strips
    {
        float right;
        float bottom;
    };

    ~TableViewContainer() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setColour(juce::Colour colour) override;
    void setDimmed(bool shouldBeDimmed) override;
    // Refreshes the window and the controls.
    void update() override;

    // The button's click: the window shows the stack or the single row.
    void modeClicked();

    // Declared before the button, so the button goes first.
    ButtonLookAndFeel buttonLookAndFeel;
    std::unique_ptr<juce::ToggleButton> modeButton;
    std::unique_ptr<TableCurvesWindow> window;
    std::unique_ptr<SliderContainer> mainSlider;
    std::unique_ptr<SliderContainer> secondSlider;
    // Receives the button's state when someone attaches it; not owned.
    bool* externalModeFlag = nullptr;
    // Not owned.
    Parameter* mainParameter = nullptr;
    Parameter* secondParameter = nullptr;
    const Strips strips;

protected:
    TableViewContainer(Parameter* mainShown, Parameter* secondShown, std::string titleText,
                       std::unique_ptr<TableCurvesWindow> tableWindow, Strips stripShares);

    // A further control over the window, bound, refreshed, coloured and dimmed with the sliders.
    void addControl(UIContainer& control);
    // The content area: the margins without the title.
    juce::Rectangle<float> contentArea() const;

private:
    std::vector<UIContainer*> controls;
};
