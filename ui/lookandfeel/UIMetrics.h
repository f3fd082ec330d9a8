#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Layout metrics of one editor: every line, margin and font size of the controls follows the
// editor's height through these values. Each editor owns its own set, so two instances of the
// plug-in with editors of different sizes each draw at their own scale.
class UIMetrics
{
public:
    // Written by the editor's first layout for its processor.
    float baseHeight = 1.0f;
    float lineUnits = 1.0f;
    float fontUnits = 1.0f;
    float marginUnits = 1.0f;
    float headerHeight = 1.0f;
    float pageSelectorHeight = 1.0f;
    float bottomBarHeight = 1.0f;
    float contentFraction = 1.0f;
    // Written on every resize of the editor.
    float currentHeight = 1.0f;

    // The first layout: everything scales with the editor's initial height / 360.
    void writeFirstLayout(float initialHeight, bool hasPageSelector, bool hasBottomBar) noexcept;

    float scaleFactor() const noexcept;
    float scaled(float value) const noexcept { return scaleFactor() * value; }

    // Never thinner than one pixel, so lines stay visible at every size.
    float lineWidth() const noexcept;
    float halfLineWidth() const noexcept { return 0.5f * lineWidth(); }
    float marginWidth() const noexcept;
    float doubleMarginWidth() const noexcept { return 2.0f * marginWidth(); }
    // No floor: text keeps shrinking with the editor.
    float fontHeight() const noexcept;

    // The metrics of the editor that contains the component (or is the component); the
    // all-ones defaults for a component outside any editor.
    static const UIMetrics& of(const juce::Component& component) noexcept;
    static const UIMetrics& defaults() noexcept;
};

// Implemented by the component that owns an editor's metrics (the editor window itself).
class UIMetricsProvider
{
public:
    virtual ~UIMetricsProvider() = default;
    virtual const UIMetrics& getUIMetrics() const noexcept = 0;
};
