#pragma once

#include "ui/framework/containers/UIView.h"

#include <array>

// A level meter over the engine's live value (one bar, or two for a stereo pair). The container
// repaints it when a level changes; it reads the live cells as it paints.
class PeakMeterView : public UIView
{
public:
    ~PeakMeterView() override;

    void paint(juce::Graphics& g) override;
    void resized() override {}

    // The level 0..1 (or -1..1 when bipolar) that a live value shows; NaN for a value that is
    // no number, which draws no level.
    float levelOf(float liveValue) const noexcept;
    // How many bars: two for a stereo meter whose engine entry publishes two values.
    int shownChannels() const noexcept;

    // Two bars, channels 0 and 1.
    bool stereo = false;
    // Vertical bars share 60 % of the width, centred.
    bool narrow = true;
    // -1..1 drawn from the vertical centre.
    bool bipolar = false;
    // The live value is a decibel reading (see levelOf).
    bool decibel = true;
    bool fromBottom = false;
    bool horizontal = false;
    // The engine's live cells (not owned) and how many of them there are.
    float* live = nullptr;
    int liveCount = 0;
    // The levels seen by the container's last update.
    std::array<float, 2> cached{-1.0f, -1.0f};
    bool lastStereo = false;
    // The bars' background pulses in white.
    bool pulse = false;
    // Counts the container's repaints; drives the pulse.
    int frameCounter = 0;
};
