#pragma once

#include "ui/framework/containers/UIView.h"
#include "ui/framework/pads/XYAxis.h"
#include "ui/lookandfeel/UIMetrics.h"

#include <atomic>
#include <memory>

class Parameter;

// The pad of an XY control: the horizontal position sets the X parameter, the vertical the Y
// parameter. Host changes reach it through its container at the editor's timer.
class XYControlView : public UIView
{
public:
    XYControlView() = default;

    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

    // Every tick of the editor's timer.
    virtual void refresh();
    // The one mapping between pad position (0..1) and parameter value, used in both directions
    // so that the handle never jumps when the host reports back what the pad wrote.
    virtual float valueFromPosition(float position, const XYAxis& axis) const;
    virtual float positionFromParameter(float value, const XYAxis& axis) const;

    void setParameterFromPosition(float position, const XYAxis& axis);
    // A host value of one of the axes' parameters: moves the pad at the next refresh.
    void showParameterValue(const XYAxis& axis, float value);
    // Without hold the pad returns to the rest position and sets both parameters from it.
    void setHold(bool shouldHold);

    // Both axes exist and write to host parameters.
    bool isBound() const noexcept;
    bool isXAxis(const XYAxis& axis) const noexcept { return &axis == xAxis.get(); }

    // Null when the design gave no such parameter.
    std::unique_ptr<XYAxis> xAxis;
    std::unique_ptr<XYAxis> yAxis;
    // Not owned.
    Parameter* xParameter = nullptr;
    Parameter* yParameter = nullptr;
    // The engine's live values for the two parameters; null when it publishes none.
    float* xLiveValue = nullptr;
    float* yLiveValue = nullptr;
    std::atomic<bool> needsRepaint{false};
    // 0..1, x from left to right, y from bottom to top.
    std::atomic<float> x{0.0f};
    std::atomic<float> y{0.0f};
    // Where the pad returns on mouse-up unless hold is set.
    float restX = 0.0f;
    float restY = 0.0f;
    bool dragging = false;
    bool showHandle = true;
    // Tint and handle only while dragging.
    bool drawOnlyWhileDragging = true;
    // The position as background colour; a crosshair instead when false.
    bool backgroundTint = true;
    bool hold = false;
    // The live values last drawn.
    float cachedXLive = 0.0f;
    float cachedYLive = 0.0f;
    bool mouseOver = false;

protected:
    const UIMetrics& metrics() const noexcept { return UIMetrics::of(*this); }
    void drawOutline(juce::Graphics& g) const;

private:
    void setFromMouse(const juce::MouseEvent& event);
    void returnToRest();
    void drawHandle(juce::Graphics& g, float handleX, float handleY) const;
};
