#pragma once

#include "editor/Overlay.h"

// One message over the whole overlay area until the user clicks anywhere.
class AlertOverlay : public Overlay
{
public:
    AlertOverlay();
    ~AlertOverlay() override;

    // Shows the overlay with the text.
    void setText(const juce::String& text);

    void mouseDown(const juce::MouseEvent& event) override;
    void resized() override;

    juce::Label messageLabel;
};
