#pragma once

#include <juce_core/juce_core.h>

// Instances in other processes change the settings file too: each holds this lock from its read
// to its write. It is a lock on a file of its own in the settings folder (the write replaces the
// settings file), opened for writing: a network file system emulates the lock with a lock on the
// whole file, which it grants only on a file open for writing. Earlier versions lock the folder
// itself, so that is locked too where the file system allows, and alone where the lock file
// cannot be opened.
class SettingsFolderLock
{
public:
    enum class State
    {
        held,
        // Another instance (or another program) holds it.
        busy,
        // Neither the lock file nor the folder can be opened or locked (no permission, or the
        // folder is gone).
        cannotOpen,
        // The folder's file system keeps no locks.
        withoutLocks
    };

    // In the settings folder; never removed, as another instance may hold it at any moment.
    static const char* const lockFileName;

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
    // Both locks, or neither.
    bool tryOnce();

    int lockFile = -1;
    int folderDescriptor = -1;
    State state = State::cannotOpen;
    int error = 0;
    // Why the lock file could not be opened, when only the folder is locked; 0 otherwise.
    int lockFileProblem = 0;
};
