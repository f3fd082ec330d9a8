#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

// Waits, on a thread of its own, until nobody holds the settings folder's lock, then calls back
// on the message thread, where the change that found it busy is tried again. So the editor never
// waits on another instance's write. Message thread, except its thread.
class SettingsLockWaiter : private juce::Thread, private juce::AsyncUpdater
{
public:
    SettingsLockWaiter(const juce::File& settingsFolder, std::function<void()> whenFree);
    ~SettingsLockWaiter() override;

    // Starts the wait, unless one is under way.
    void startWaiting();
    // Ends a wait under way; no call back comes after it.
    void stop();

private:
    void run() override;
    void handleAsyncUpdate() override;

    const juce::File folder;
    const std::function<void()> onFree;
    // From the start of a wait until its thread has seen the lock free; the thread may still be
    // ending when the call back runs and a new wait starts.
    std::atomic<bool> waiting{false};
};
