#pragma once

#include "ui/framework/containers/HostParameterConnection.h"
#include "ui/views/CurveSequencerStepFooter.h"
#include "ui/views/ParameterRangeCopy.h"
#include "ui/views/StepFlash.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <optional>

class CurveSequencerStepDelegate;
class Parameter;

// One column of the curve sequencer: in its upper part (curveFraction of its height) a segment
// from the step's value to its end level, shaped by its curve type, over a gradient fill, with
// a value handle and an optional playhead; below, its footer with the type's icon.
//
// Curve types: 0 hold, 1 straight to the next step's value, 2 straight up to 1, 3 straight
// down from 1, 4 half-cosine to the next step's value.
//
// Host changes (any thread) are only stored; the container applies them on its next tick.
class CurveSequencerStep : public juce::Component, public juce::AudioProcessorValueTreeState::Listener
{
public:
    static constexpr int typeCount = 5;
    static constexpr int typeFromTop = 3;

    // typeParameter may be null: the step then keeps type 0.
    CurveSequencerStep(int stepIndex, Parameter* valueParameter, Parameter* typeParameter);
    ~CurveSequencerStep() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void parameterChanged(const juce::String& identifier, float newValue) override;

    // Ties the step to its host parameters and takes their current values.
    void attach(juce::AudioProcessorValueTreeState& state);
    // Message thread: takes the host values that arrived since the last call. True when the
    // step was marked dirty meanwhile (by a host change or by its container).
    bool takeChanges();
    // Start and end level of the segment by curve type.
    float startLevel() const noexcept;
    float endLevel() const noexcept;
    // The curve type, also shown by the footer; both repaint.
    void setType(int newType);
    void setColour(juce::Colour newColour);
    void setDimmed(bool shouldBeDimmed);

    float curveFraction = 0.88f;
    CurveSequencerStepDelegate* delegate = nullptr;
    juce::AudioProcessorValueTreeState* state = nullptr;
    ParameterRangeCopy valueRange;
    // Only with a type parameter.
    std::optional<ParameterRangeCopy> typeRange;
    juce::RangedAudioParameter* hostValueParameter = nullptr;
    juce::RangedAudioParameter* hostTypeParameter = nullptr;
    std::unique_ptr<CurveSequencerStepFooter> footer;
    // Level of the fill's lower edge, 0 = bottom of the curve area.
    float baseline = 0.0f;
    // Start level 0..1.
    float value = 0.5f;
    // Length of the value handle as a share of the curve height.
    float handleSpread = 0.0f;
    // Where types 1 and 4 end: the next step's value.
    float endValue = 0.5f;
    // Maps host values to levels.
    float valueMin = 0.0f;
    float valueMax = 1.0f;
    int type = 0;
    Parameter* valueParameter = nullptr;
    Parameter* typeParameter = nullptr;
    // Playhead position within the step 0..1, hidden when negative, and its level.
    float phase = -1.0f;
    float level = -1.0f;
    // Repaint and tell the delegate at the next tick.
    std::atomic<bool> dirty{false};
    const int index;
    bool dimmed = false;
    juce::Colour colour{0xff00b8f8};
    StepFlash flash{false, 0, 0.0f, 0.0f};
    juce::Rectangle<float> curveArea;

private:
    void drawSegment(juce::Graphics& g, float width, float height, float lineWidth) const;

    juce::String valueId;
    juce::String typeId;
    // Latest host values not yet taken; NaN when there is none.
    std::atomic<float> pendingValue;
    std::atomic<float> pendingType;
    HostParameterConnection valueConnection{*this};
    HostParameterConnection typeConnection{*this};
};
