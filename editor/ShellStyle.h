#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The look the browser and its dialogs share for their buttons and text boxes.
namespace ShellStyle
{
inline const juce::Colour raisedBackground{0xff252525};
inline const juce::Colour deleteRed{0xffff6759};

// Body 0xff252525, pressed body the background, outline as given; drawn by the look-and-feel.
void styleButton(juce::Button& button, juce::LookAndFeel& lookAndFeel, juce::Colour outline);
// A text box on the raised background with its outline, the accent as focused outline, a grey
// prompt while empty, and all text selected when it gets the focus.
void styleTextBox(juce::TextEditor& box, juce::Colour outline, const juce::String& prompt);
// Oswald Light at the given height, clamped to the range every text of the editor keeps to.
juce::Font lightFontOfHeight(float height);
} // namespace ShellStyle
