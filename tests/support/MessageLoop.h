#pragma once

#include <juce_events/juce_events.h>

#include <functional>

// The platform's message dispatch, as the framework's own modal loop uses it.
namespace juce
{
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}

namespace test_support
{
// Runs the message loop (timers, async updates, repaints) for the given time.
inline void pumpMessages(int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(milliseconds);
    while (juce::Time::getMillisecondCounter() < end)
        if (!juce::dispatchNextMessageOnSystemQueue(true))
            juce::Thread::sleep(1);
}

// Delivers every message already queued (and whatever those queue in turn), then returns.
inline void deliverPendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue(true))
    {
    }
}

// Runs the message loop until the condition holds or the time is up; answers the condition. The
// time only ends a wait for something that never comes: a loaded machine must not fail a test.
inline bool pumpUntil(const std::function<bool()>& condition, int timeoutMilliseconds = 60000)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMilliseconds);
    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;
        if (!juce::dispatchNextMessageOnSystemQueue(true))
            juce::Thread::sleep(1);
    }
    return true;
}

// Runs the message loop until the condition holds, for as long as that takes: for a wait that
// another thread is sure to end, and that may need the message thread to get there.
inline void pumpUntilDone(const std::function<bool()>& condition)
{
    while (!condition())
        if (!juce::dispatchNextMessageOnSystemQueue(true))
            juce::Thread::sleep(1);
}
} // namespace test_support
