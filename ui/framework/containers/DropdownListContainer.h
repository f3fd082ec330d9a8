#pragma once

#include "ui/framework/containers/CustomArrowButton.h"
#include "ui/framework/containers/HostValueContainer.h"
#include "ui/lookandfeel/ComboBoxLookAndFeel.h"

#include <memory>
#include <string>
#include <vector>

class Parameter;

// The current choice of a stepped parameter as centred text between a previous and a next
// arrow; a click on the text opens the list of every choice. Host changes show at the next tick
// of the editor's timer; each choice the user makes is one undo step.
class DropdownListContainer : public HostValueContainer
{
public:
    // The items are the parameter's display texts for each whole value of its range when it has
    // a text function, else the options made readable. The values, when given, are the items'
    // colours: each value's 32 bits read as an ARGB word.
    DropdownListContainer(ParameterBase* shownParameter, std::string titleText, std::vector<std::string> options,
                          std::vector<float> values);
    ~DropdownListContainer() override;

    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setColour(juce::Colour colour) override;
    void setDimmed(bool shouldBeDimmed) override;

    void selectPrevious();
    void selectNext();

    // One colour per item from now on, whatever the accent (the colours of the parameters a
    // choice links to): the list is filled again with them.
    void useColoursForItems(std::vector<juce::Colour> colours);

    // A space before every capital letter after the first character ("rampUpAndDown" reads
    // "ramp Up And Down").
    static juce::String readableOption(const std::string& option);
    // The colour a description's value stands for.
    static juce::Colour colourOfValue(float value);

    // Null when the shown entry is no Parameter (an editor-only entry has no choices to set);
    // the container's parameter is the same.
    Parameter* const choiceParameter;
    bool useItemColours;
    // Declared before the children, so the combo box lets go of it first.
    ComboBoxLookAndFeel lookAndFeel;
    juce::StringArray items;
    std::vector<juce::Colour> itemColours;
    // The shown item; may lie outside the items while the parameter does.
    int selectedIndex = 0;
    std::unique_ptr<juce::Label> valueLabel;
    std::unique_ptr<juce::ComboBox> comboBox;
    std::unique_ptr<CustomArrowButton> previousButton;
    std::unique_ptr<CustomArrowButton> nextButton;

protected:
    void showHostValue(std::size_t slot, float value) override;

private:
    void fillComboBox();
    void showItem(int index);
    // Shows the item and sets the parameter to it as one undo step, unless it holds it already.
    void choose(int index);
    juce::Colour colourOfItem(int index) const;
    void applyColours();

    // The parameter value item 0 stands for: the range's first whole value for items from a
    // text function, else 0.
    int firstItemValue = 0;
};
