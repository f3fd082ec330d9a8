#pragma once

#include "ui/framework/containers/UIView.h"
#include "ui/views/SampleCursorDelegate.h"

// One draggable marker of a sample display: a bar at one edge with a fading bracket towards the
// other. The position is a fraction of the parent's width.
class SampleCursor : public UIView
{
public:
    enum Kind
    {
        // The bar on the left edge, open to the right.
        opensRight = 0,
        // The bar on the right edge, open to the left.
        opensLeft = 1,
    };

    SampleCursor(int cursorIndex, int cursorKind, juce::Colour colour, SampleCursorDelegate* cursorDelegate);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

    int kind = opensRight;
    float position = 0.0f;
    int index = 0;
    bool dragging = false;
    // Not owned: the control view.
    SampleCursorDelegate* delegate = nullptr;
};
