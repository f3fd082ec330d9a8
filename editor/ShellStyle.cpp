/*
 * Applies the browser's shared colours to buttons and text boxes, and picks the editor's light
 * font at a clamped height.
 */
#include "editor/ShellStyle.h"

#include "ui/lookandfeel/UIColours.h"
#include "ui/lookandfeel/UIFonts.h"

#include <algorithm>

namespace ShellStyle
{
void styleButton(juce::Button& button, juce::LookAndFeel& lookAndFeel, juce::Colour outline)
{
    button.setLookAndFeel(&lookAndFeel);
    button.setColour(juce::TextButton::buttonColourId, raisedBackground);
    button.setColour(juce::TextButton::buttonOnColourId, UIColours::background);
    // The outline colour travels in textColourOnId, for the look-and-feel to draw.
    button.setColour(juce::TextButton::textColourOnId, outline);
}

void styleTextBox(juce::TextEditor& box, juce::Colour outline, const juce::String& prompt)
{
    box.setColour(juce::TextEditor::backgroundColourId, raisedBackground);
    box.setColour(juce::TextEditor::outlineColourId, outline);
    box.setColour(juce::TextEditor::focusedOutlineColourId, UIColours::accent);
    box.setTextToShowWhenEmpty(prompt, UIColours::mutedGrey);
    box.setSelectAllWhenFocused(true);
}

juce::Font lightFontOfHeight(float height)
{
    // The clamp turns a zero or negative layout height into 0.1 and caps huge ones at 10000.
    return getUIBaseFont().withHeight(std::clamp(height, 0.1f, 10000.0f));
}
} // namespace ShellStyle
