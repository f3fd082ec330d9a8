#pragma once

#include "editor/ControlEditorParameterDelegate.h"
#include "editor/EditedControlEntry.h"
#include "ui/lookandfeel/PresetButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

class Parameter;

// One panel of the control editor: the parameter's title, its value as text in display units,
// the unit, OK and a button that sets the default.
class ControlEditorParameter : public juce::Component
{
public:
    ControlEditorParameter();
    ~ControlEditorParameter() override;

    // Shows the entry's current value and puts the keyboard focus in the text box.
    void setEntry(const EditedControlEntry& edited);
    // Sets the typed value (unchanged when the text is no number), then closes.
    void applyText();
    // Sets the default value, then closes.
    void resetToDefault();

    void resized() override;

    // The unit shown after the value for a parameter's unit code.
    static juce::String unitTextFor(const Parameter& parameter);
    // As the standard stream writes a float: six significant digits, whichever notation is
    // shorter; never with the host's decimal comma.
    static juce::String formatValue(float value);
    // The leading number of the text in the classic locale; nothing when it starts with none.
    static std::optional<float> parseValue(const juce::String& text);

    // Not owned.
    ControlEditorParameterDelegate* delegate = nullptr;
    juce::RangedAudioParameter* hostParameter = nullptr;
    juce::AudioProcessorValueTreeState* state = nullptr;
    // What the container offered: the shown parameter and any custom range.
    ControlEditorEntry entry{{}, nullptr};

    // Declared before the children, so it outlives them.
    PresetButtonLookAndFeel lookAndFeel;
    juce::Label titleLabel;
    juce::TextEditor valueBox;
    juce::Label unitLabel;
    juce::TextButton okButton{"OK"};
    juce::TextButton resetButton{"Set to default value"};

private:
    // A rate shown as a period in milliseconds.
    bool showsRateAsPeriod() const;
    // Sets the host parameter in its own units as one undo step and one host gesture, as a
    // control does; nothing when it is equal.
    void assign(float value);
    void closeOverlay();
};
