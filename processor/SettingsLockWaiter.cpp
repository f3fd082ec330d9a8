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
    // A change left while a store is under way may have come after its listing: that wait
    // stores once more.
    auto state = waitState.load();
    while (state != Wait::storeAgain)
    {
        if (!waitState.compare_exchange_weak(state, state == Wait::none ? Wait::underWay : Wait::storeAgain))
            continue;
        if (state != Wait::none)
            return;
        // The thread of the wait before may not have ended yet: it has nothing left to do.
        stopThread(-1);
        edit = storedWith.withChanges({});
        startThread();
        return;
    }
}

void SettingsLockWaiter::stop()
{
    stopThread(-1);
    cancelPendingUpdate();
    const std::lock_guard<std::mutex> hold(storedMutex);
    stored.reset();
    waitState = Wait::none;
}

void SettingsLockWaiter::run()
{
    while (!threadShouldExit())
    {
        // The result goes to the message thread as soon as the file holds it; what removing the
        // applied files adds (a file that cannot be removed) follows it.
        bool handedOver = false;
        const auto handOver = [this, &handedOver](const FavouritesStoring& storing) {
            publish(storing);
            handedOver = true;
        };
        // A close asks the store to stop between files: the record says what is left.
        auto storing = settings.storeFavourites(edit, UserSettings::LockWait::none,
                                                {handOver, [this] { return threadShouldExit(); }});
        if (!storing.waiting)
        {
            if (!handedOver)
                publish(storing);
            else if (storing.message.isNotEmpty())
                // Words alone: answered as waiting, so the favourites shown stay as they are.
                publish({false, {}, storing.message, true});
            // One store takes on a bounded batch: the next takes the rest.
            if (storing.moreWaiting || !endsWait())
                continue;
            return;
        }
        // A holder writes for a few milliseconds; stop() ends the pause at once.
        wait(10);
    }
}

bool SettingsLockWaiter::endsWait()
{
    for (auto state = waitState.load();;)
        if (waitState.compare_exchange_weak(state, state == Wait::storeAgain ? Wait::underWay : Wait::none))
            return state != Wait::storeAgain;
}

void SettingsLockWaiter::publish(FavouritesStoring storing)
{
    {
        const std::lock_guard<std::mutex> hold(storedMutex);
        // A result the message thread has not taken yet is older: its message stays, and a
        // later word alone leaves its favourites as they are.
        if (stored)
        {
            storing.message = joinedMessages(stored->message, storing.message);
            if (!storing.stored && stored->stored)
                storing = {true, stored->favourites, storing.message, false, stored->sequence};
        }
        stored = std::move(storing);
    }
    triggerAsyncUpdate();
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
