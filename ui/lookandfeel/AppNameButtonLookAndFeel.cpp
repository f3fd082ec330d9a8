/*
 * Draws the header's name button as two lines of text in one inset area: the product name in white
 * and large type at the top, the version in the accent colour and smaller type at the bottom.
 */
#include "ui/lookandfeel/AppNameButtonLookAndFeel.h"

#include "ui/lookandfeel/UIColours.h"
#include "ui/lookandfeel/UIFonts.h"

#include <algorithm>

juce::String AppNameButtonLookAndFeel::productName()
{
    return JucePlugin_Name;
}

juce::String AppNameButtonLookAndFeel::versionText()
{
    return juce::String("v") + JucePlugin_VersionString;
}

void AppNameButtonLookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // A 2-pixel inset on each side; clamped so a tiny button gives an empty area rather than
    // negative sizes.
    const int textHeight = std::max(0, button.getHeight() - 4);
    const juce::Rectangle<int> area(2, 2, std::max(0, button.getWidth() - 4), textHeight);

    g.setFont(getUIBaseFont().withHeight(0.72f * static_cast<float>(textHeight)));
    g.setColour(juce::Colour(0xffffffff));
    g.drawFittedText(productName(), area, juce::Justification::topLeft, 2);

    g.setFont(getUIBaseFont().withHeight(0.42f * static_cast<float>(textHeight)));
    g.setColour(UIColours::accent);
    g.drawFittedText(versionText(), area, juce::Justification::bottomLeft, 2);
}
