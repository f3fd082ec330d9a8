#pragma once

#include "ui/framework/containers/HostParameterGesture.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

class CurveSequencerStep;

// The transparent layer over a curve sequencer's steps: value grid lines with fraction labels,
// column lines, and all editing with the mouse. A press or drag in the curve area sets the
// value of the column under the mouse; a click on a footer moves that step to its next curve
// type; a drag across footers copies the pressed step's type. Press to release is one undo
// step.
class CurveSequencerGrid : public juce::Component
{
public:
    struct GridLine
    {
        float value;
        juce::String label;
        bool labelBelow;
        float alpha;
    };

    CurveSequencerGrid();
    ~CurveSequencerGrid() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // The column under x, clamped to the columns.
    int columnAt(float x) const noexcept;
    // Height of the curve area, above the footers.
    float curveHeight() const noexcept;
    // The value a press at y sets: its height in the curve area, snapped to the nearest line
    // when snapToLines is set.
    float valueAt(float y) const noexcept;

    juce::AudioProcessorValueTreeState* state = nullptr;
    float curveFraction = 0.88f;
    bool snapToLines = false;
    // The container's steps, not owned.
    std::vector<CurveSequencerStep*> steps;
    // The value at the top of the curve area and the span of values it shows.
    float topValue = 1.0f;
    float valueRange = 1.0f;
    bool dimmed = false;
    int columns = 16;
    int pressX = 0;
    int pressY = 0;
    bool pressInFooter = false;
    int pressColumn = -1;
    std::vector<GridLine> gridLines;
    // All lines stroked as one path, in the first line's alpha.
    bool drawLinesTogether = false;
    std::vector<std::unique_ptr<juce::Label>> labels;
    juce::Font font;

private:
    CurveSequencerStep* stepAt(int column) const noexcept;
    float lineY(const GridLine& line, float height) const noexcept;

    HostParameterGesture gesture;
};
