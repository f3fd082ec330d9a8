#pragma once

#include <juce_core/juce_core.h>

// Instances in other processes change the settings file too: each holds this lock on the file's
// folder from its read to its write. A folder, not the file: the write replaces the file.
class SettingsFolderLock
{
public:
    enum class State
    {
        held,
        // Another instance (or another program) holds it.
        busy,
        // The folder cannot be opened for the lock (no permission to list it, or it is gone).
        cannotOpen,
        // The folder's file system keeps no locks.
        withoutLocks
    };

    // Tries as many times as given, with a short pause between the tries while it is busy.
    explicit SettingsFolderLock(const juce::File& folder, int attempts = 1);
    ~SettingsFolderLock();
    SettingsFolderLock(const SettingsFolderLock&) = delete;
    SettingsFolderLock& operator=(const SettingsFolderLock&) = delete;

    State getState() const { return state; }
    // Why a lock in this state keeps a change from being stored, as the end of a sentence about
    // the folder ("cannot be opened (permission denied)"); empty when it is held.
    juce::String whyNotHeld() const;

private:
    int descriptor = -1;
    State state = State::cannotOpen;
    int error = 0;
};
