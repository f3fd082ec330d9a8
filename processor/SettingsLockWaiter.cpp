#include "SettingsLockWaiter.h"

#include "SettingsFolderLock.h"

SettingsLockWaiter::SettingsLockWaiter(const juce::File& settingsFolder, std::function<void()> whenFree)
    : juce::Thread("Settings lock waiter"), folder(settingsFolder), onFree(std::move(whenFree))
{
}

SettingsLockWaiter::~SettingsLockWaiter()
{
    stop();
}

void SettingsLockWaiter::startWaiting()
{
    if (waiting.exchange(true))
        return;
    // The thread of the wait before may not have ended yet: it has nothing left to do.
    stopThread(-1);
    startThread();
}

void SettingsLockWaiter::stop()
{
    stopThread(-1);
    cancelPendingUpdate();
    waiting = false;
}

void SettingsLockWaiter::run()
{
    while (!threadShouldExit())
    {
        if (SettingsFolderLock(folder).getState() != SettingsFolderLock::State::busy)
        {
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
    if (onFree)
        onFree();
}
