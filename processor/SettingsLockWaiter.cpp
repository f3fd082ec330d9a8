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
    if (!isThreadRunning())
        startThread();
}

void SettingsLockWaiter::stop()
{
    stopThread(-1);
    cancelPendingUpdate();
}

void SettingsLockWaiter::run()
{
    while (!threadShouldExit())
    {
        if (SettingsFolderLock(folder).getState() != SettingsFolderLock::State::busy)
        {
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
