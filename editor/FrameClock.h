#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Calls a frame function on the vertical blank of the display that shows the owner, at most at a
// given rate: blanks that come sooner than three quarters of a frame after the last frame are
// skipped, so a 60 Hz display gives every blank and a 100 or 120 Hz one every second blank. Calls
// nothing while the owner is in no window.
class FrameClock
{
public:
    FrameClock(juce::Component& owner, int framesPerSecond, std::function<void()> onFrame);

    // Whether a blank at nowMs starts a frame; a frame started then is counted from nowMs.
    bool startsFrame(double nowMs);

private:
    void blank();

    const double shortestGapMs;
    const std::function<void()> frame;
    double lastFrameMs = -1.0e9;
    juce::VBlankAttachment attachment;
};
