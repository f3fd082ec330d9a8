#pragma once

#include "ui/framework/containers/UIContainer.h"
#include "ui/views/FireflyWing.h"

#include <array>
#include <memory>
#include <string>

class ParameterUI;

// A display of four wings that open and close with two live openings of the engine, and two
// labels that show two live frequencies as note, deviation and frequency. It reads four live
// floats of its editor-only entry: opening 0, opening 1, frequency 0, frequency 1.
class FireflyViewContainer : public UIContainer
{
public:
    static constexpr int liveFloats = 4;

    FireflyViewContainer(ParameterUI* shownEntry, std::string titleText);
    ~FireflyViewContainer() override;

    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setDimmed(bool shouldBeDimmed) override;
    // Every tick: new frequencies rewrite their labels, new openings or a new highlight move the
    // wings; nothing is repainted when nothing changed.
    void update() override;

    // Upper wings in green; nothing in the framework sets it.
    bool highlight = false;
    // The engine's four live floats, and the frequencies among them; null when the entry has
    // fewer than four.
    float* live = nullptr;
    float* frequencies = nullptr;

    std::unique_ptr<juce::Label> leftLabel;
    std::unique_ptr<juce::Label> rightLabel;
    std::array<juce::Label*, 2> labels{};
    juce::Font font;
    float opening0 = 0.0f;
    float opening1 = 0.0f;
    float shownFrequency0 = 0.0f;
    float shownFrequency1 = 0.0f;
    std::array<std::unique_ptr<FireflyWing>, 4> wings;
    bool lastHighlight = false;

private:
    // Spreads the wings over the view by their openings and hands them their state.
    void layOutWings();
};
