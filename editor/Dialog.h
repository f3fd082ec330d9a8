#pragma once

#include "ui/lookandfeel/PresetButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A question laid over the whole preset browser: dims it and draws a box around the content.
class Dialog : public juce::Component
{
public:
    void paint(juce::Graphics& g) override;

    const juce::Rectangle<float>& getContentRectangle() const { return contentRectangle; }

protected:
    // Declared first, so it outlives the subclasses' labels and buttons.
    PresetButtonLookAndFeel lookAndFeel;
    juce::Rectangle<float> contentRectangle;
};
