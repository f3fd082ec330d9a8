#pragma once

#include "UserSettings.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>

// Waits, on a thread of its own, until nobody holds the settings folder's lock, then stores the
// changes left beside the settings file there and hands what became of them to the message
// thread. So the editor never waits on another instance's write, nor on the store of however
// many changes waited. Message thread, except its thread.
class SettingsLockWaiter : private juce::Thread, private juce::AsyncUpdater
{
public:
    SettingsLockWaiter(UserSettings& settings, std::function<void(const FavouritesStoring&)> whenStored);
    ~SettingsLockWaiter() override;

    // Starts the wait; one under way stores once more instead. The store keeps the list order and the
    // favourites the edit was made with.
    void startWaiting(const FavouritesText::Edit& storedWith);
    // Ends a wait under way, and a store under way between two files; no call back comes after
    // it.
    void stop();

private:
    void run() override;
    // Leaves a result for the message thread; one it has not taken yet is merged into it.
    void publish(FavouritesStoring storing);
    // After a store: false when a change left meanwhile wants another.
    bool endsWait();
    void handleAsyncUpdate() override;

    UserSettings& settings;
    const std::function<void(const FavouritesStoring&)> onStored;
    // Set before the thread starts, read by it only.
    FavouritesText::Edit edit{{}, {}};
    std::mutex storedMutex;
    // What the thread stored, until the message thread takes it.
    std::optional<FavouritesStoring> stored;
    enum class Wait
    {
        none,
        underWay,
        // A change was left after the store under way may have listed the folder.
        storeAgain
    };
    // From the start of a wait until its thread has stored; the thread may still be ending when
    // the call back runs and a new wait starts.
    std::atomic<Wait> waitState{Wait::none};
};
