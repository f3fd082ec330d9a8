#include "SettingsLockWaiter.h"

SettingsLockWaiter::SettingsLockWaiter(UserSettings& settingsToStore, std::function<void(const FavouritesStoring&)> whenStored)
    : juce::Thread("Settings lock waiter"), settings(settingsToStore), onStored(std::move(whenStored))
{
}

SettingsLockWaiter::~SettingsLockWaiter()
{
    stop();
}

void SettingsLockWaiter::startWaiting(const FavouritesText::Edit& storedWith)
{
    if (waiting.exchange(true))
        return;
    // The thread of the wait before may not have ended yet: it has nothing left to do.
    stopThread(-1);
    edit = storedWith.withChanges({});
    startThread();
}

void SettingsLockWaiter::stop()
{
    stopThread(-1);
    cancelPendingUpdate();
    const std::lock_guard<std::mutex> hold(storedMutex);
    stored.reset();
    waiting = false;
}

void SettingsLockWaiter::run()
{
    while (!threadShouldExit())
    {
        auto storing = settings.storeFavourites(edit, UserSettings::LockWait::none);
        if (!storing.waiting)
        {
            {
                const std::lock_guard<std::mutex> hold(storedMutex);
                // A store the message thread has not taken yet is older: its message stays.
                if (stored && stored->message.isNotEmpty())
                    storing.message = stored->message + (storing.message.isEmpty() ? "" : " ") + storing.message;
                stored = std::move(storing);
            }
            waiting = false;
            triggerAsyncUpdate();
            return;
        }
        // A holder writes for a few milliseconds; stop() ends the pause at once.
        wait(10);
    }
}

void SettingsLockWaiter::handleAsyncUpdate()
{
    std::optional<FavouritesStoring> taken;
    {
        const std::lock_guard<std::mutex> hold(storedMutex);
        taken = std::exchange(stored, std::nullopt);
    }
    if (taken && onStored)
        onStored(*taken);
}
