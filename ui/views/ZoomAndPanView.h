#pragma once

#include "ui/framework/containers/UIView.h"

// A frame that zooms and pans one content component: dragging up zooms out, dragging down zooms
// in (between 1x and maxZoom times the frame's width), dragging sideways pans, and the content
// point under the pointer stays under it. The content always covers the frame.
class ZoomAndPanView : public UIView
{
public:
    ZoomAndPanView();

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void resized() override;

    // Zooms and pans by the pointer's move since the last step and places the content.
    void updateZoom();

    virtual void zoomStarted() {}
    virtual void zoomEnded() {}
    // The part of the content in view, as fractions of it, and the content fraction under the
    // pointer, about which the zoom turns.
    virtual void visibleRangeChanged(float start, float end, float anchor);

    // Largest content width as a multiple of the frame width.
    float maxZoom = 10.0f;
    // Zoom change per frame height of vertical drag, relative to the current zoom.
    float zoomSpeed = 3.0f;
    // Not owned.
    juce::Component* content = nullptr;
    // Pointer positions as fractions of the frame's width and height.
    juce::Point<float> lastMouse;
    juce::Point<float> mouse;
    // In frame units: x offset (0 or negative), y 0, width = the zoom, height 1.
    juce::Rectangle<float> contentArea{0.0f, 0.0f, 1.0f, 1.0f};
    juce::Point<float> pressScreenPosition;

private:
    juce::Point<float> framePosition(const juce::MouseEvent& event) const;

    bool zooming = false;
};
