#pragma once

#include "ui/views/Grain.h"
#include "ui/lookandfeel/UIMetrics.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <optional>
#include <vector>

// The grain display's moving layer: each grain is a short streak flying through a space in
// front of the viewer, projected onto the view, coloured by its colour index, faded with its
// distance and thickened and thinned by its life envelope. It repaints when its grains change.
class GrainsComponent : public juce::Component
{
public:
    GrainsComponent();

    void paint(juce::Graphics& g) override;

    // Replaces the grains; repaints only when they differ from the ones drawn.
    void setGrains(const std::vector<Grain>& newGrains);

    // How a grain is drawn: its streak, colour and thickness.
    struct Streak
    {
        juce::Point<float> from;
        juce::Point<float> to;
        juce::Colour colour;
        float thickness = 0.0f;
    };
    // Nothing for a grain that draws nothing (no thickness, a colour index outside the four, or
    // values that give no point on the view).
    std::optional<Streak> streakOf(const Grain& grain) const;

    std::vector<Grain> grains;
    std::array<juce::Colour, 4> colours{juce::Colour(0xffff6759), juce::Colour(0xff54bd61),
                                        juce::Colour(0xffffcc00), juce::Colour(0xff00b8f8)};

private:
    const UIMetrics& metrics() const noexcept { return UIMetrics::of(*this); }
    juce::Point<float> project(float x, float y, float depth) const noexcept;
};
