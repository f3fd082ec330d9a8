#include "SettingsFolderLock.h"

#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

const char* const SettingsFolderLock::lockFileName = ".settings.lock";

namespace
{
bool keepsNoLocks(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL;
}
} // namespace

SettingsFolderLock::SettingsFolderLock(const juce::File& folder, int attempts)
    : lockFile(::open(folder.getChildFile(lockFileName).getFullPathName().toRawUTF8(),
                      O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666)),
      folderDescriptor(::open(folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (lockFile < 0)
    {
        error = errno;
        if (error != ENOENT && error != ENOTDIR)
            lockFileProblem = error;
        // A lock file left by a host run as root, or a folder or a link of its name: the folder
        // is still locked, as earlier versions lock it, rather than every star refused for ever.
        if (folderDescriptor < 0)
            return;
    }
    for (int attempt = 0; attempt < attempts; ++attempt)
    {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (tryOnce())
        {
            state = State::held;
            return;
        }
        if (errno == EWOULDBLOCK || errno == EINTR)
        {
            state = State::busy;
            continue;
        }
        error = errno;
        state = keepsNoLocks(error) ? State::withoutLocks : State::cannotOpen;
        // What the user can mend is the lock file.
        if (lockFile < 0 && lockFileProblem != 0)
        {
            error = lockFileProblem;
            state = State::cannotOpen;
        }
        return;
    }
}

bool SettingsFolderLock::tryOnce()
{
    if (lockFile < 0)
        return ::flock(folderDescriptor, LOCK_EX | LOCK_NB) == 0;
    if (::flock(lockFile, LOCK_EX | LOCK_NB) != 0)
        return false;
    // Where the folder cannot be locked (a network file system) no earlier version can either.
    if (folderDescriptor < 0 || ::flock(folderDescriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK)
        return true;
    ::flock(lockFile, LOCK_UN);
    errno = EWOULDBLOCK;
    return false;
}

SettingsFolderLock::~SettingsFolderLock()
{
    if (folderDescriptor >= 0)
        ::close(folderDescriptor);
    if (lockFile >= 0)
        ::close(lockFile);
}

juce::String SettingsFolderLock::whyNotHeld() const
{
    switch (state)
    {
        case State::held:
            return {};
        case State::busy:
            return "is in use by another instance of the plug-in or another program";
        case State::withoutLocks:
            return "is on a file system that keeps no file locks";
        case State::cannotOpen:
            break;
    }
    const auto why = juce::String(std::strerror(error)).toLowerCase();
    if (lockFileProblem != 0 && error == lockFileProblem)
        return "cannot be locked, as its lock file " + juce::String(lockFileName) + " cannot be opened (" + why
               + "): remove that file";
    return "cannot be opened (" + why + ")";
}
