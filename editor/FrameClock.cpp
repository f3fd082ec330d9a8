#include "editor/FrameClock.h"

#include <algorithm>
#include <utility>

FrameClock::FrameClock(juce::Component& owner, int framesPerSecond, std::function<void()> onFrame)
    : shortestGapMs(0.75 * 1000.0 / std::max(1, framesPerSecond)), frame(std::move(onFrame)),
      attachment(&owner, [this] { blank(); })
{
}

bool FrameClock::startsFrame(double nowMs)
{
    if (nowMs - lastFrameMs < shortestGapMs)
        return false;
    lastFrameMs = nowMs;
    return true;
}

void FrameClock::blank()
{
    if (startsFrame(juce::Time::getMillisecondCounterHiRes()))
        frame();
}
