#pragma once

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The platform's message dispatch, as the framework's own modal loop uses it.
namespace juce
{
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}

namespace test_support
{
// How long a test waits for an event before it fails. Only a guard against a hang, never the
// thing a test checks: a loaded machine must not fail a test by being slow.
inline constexpr int eventWaitLimitMs = 60000;

// Runs the message loop (timers, async updates, repaints) until the condition holds or the time
// is up; answers the condition. For programs without the test framework, such as benchmarks.
inline bool dispatchMessagesUntil(const std::function<bool()>& condition, int timeoutMilliseconds = eventWaitLimitMs)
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

// The same wait in a test: an event that never comes fails the test with a message.
[[nodiscard]] inline bool pumpUntil(const std::function<bool()>& condition, int timeoutMilliseconds = eventWaitLimitMs)
{
    if (dispatchMessagesUntil(condition, timeoutMilliseconds))
        return true;
    ADD_FAILURE() << "an awaited event did not come within " << timeoutMilliseconds << " ms";
    return false;
}

// The same wait, for a loop that carries on either way (it must stop its threads before the test
// ends): the failure is already recorded.
inline void pumpUntilDone(const std::function<bool()>& condition)
{
    static_cast<void>(pumpUntil(condition));
}

// Runs the message loop until everything posted so far has been handled: asynchronous updates,
// posted calls and the timer callbacks already due. What could happen without a new event has
// happened afterwards, so a test may assert that something did not.
[[nodiscard]] inline bool flushPostedMessages()
{
    auto handled = std::make_shared<bool>(false);
    juce::MessageManager::callAsync([handled] { *handled = true; });
    return pumpUntil([handled] { return *handled; });
}
} // namespace test_support
