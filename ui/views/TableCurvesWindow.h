#pragma once

#include "ui/framework/containers/HostParameterGesture.h"
#include "ui/lookandfeel/UIMetrics.h"
#include "ui/views/TableSource.h"

#include <juce_audio_processors/juce_audio_processors.h>

// A table of equal rows of samples (shaping curves, waveform frames) drawn as the row at the
// current table position, interpolated between neighbouring rows (2D), or also as a stack of
// evenly spaced rows from the first at the bottom to the last at the top (3D). A press or drag
// sets the main parameter from the height (0..100) and the second from the width (-100..100).
class TableCurvesWindow : public juce::Component
{
public:
    static constexpr unsigned rowLength = 400;

    // What tells the twin views apart.
    struct Style
    {
        unsigned maximumDrawnRows;
        bool startsInThreeD;
        bool gridInTwoD;
        // The source's redraw flag is honoured.
        bool followsRedrawFlag;
    };

    explicit TableCurvesWindow(Style style);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // Editor timer: takes a changed table and changed live values; repaints only then.
    void refresh();
    void setThreeD(bool shouldShowStack);
    bool isThreeD() const noexcept { return threeD; }
    // Adds the row at table position t (0..1) across the width.
    void addRowCurve(float t, juce::Path& path) const;
    // The table positions of the stack, bottom to top.
    std::vector<float> stackPositions() const;

    // Not owned; its undo manager takes the presses.
    juce::AudioProcessorValueTreeState* state = nullptr;
    // Kept for the container; the drawing does not dim.
    bool dimmed = false;
    // The stack's colour.
    juce::Colour colour{0xff00b8f8};
    juce::RangedAudioParameter* mainHost = nullptr;
    juce::RangedAudioParameter* secondHost = nullptr;
    // The engine's live values of the two parameters; null when it publishes none.
    float* mainLive = nullptr;
    float* secondLive = nullptr;
    TableSource source;
    const Style style;
    unsigned rowCount = 2;
    unsigned drawnRows = 2;
    float cachedMainLive = 0.0f;
    float cachedSecondLive = 0.0f;

private:
    const UIMetrics& metrics() const noexcept { return UIMetrics::of(*this); }
    float curveY(float value, float base, float scale) const noexcept;
    void drawGrid(juce::Graphics& g);
    void applyMouse(const juce::MouseEvent& event);
    void clearCurves();

    bool threeD;
    juce::Path stackPath;
    juce::Path rowPath;
    juce::Path gridPath;
    HostParameterGesture gesture;
};
