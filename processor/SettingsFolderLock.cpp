#include "SettingsFolderLock.h"

#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SettingsFolderLock::SettingsFolderLock(const juce::File& folder, int attempts)
    : descriptor(::open(folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (descriptor < 0)
    {
        error = errno;
        return;
    }
    for (int attempt = 0; attempt < attempts; ++attempt)
    {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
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
        state = error == ENOLCK || error == EOPNOTSUPP || error == EINVAL ? State::withoutLocks : State::cannotOpen;
        return;
    }
}

SettingsFolderLock::~SettingsFolderLock()
{
    if (descriptor >= 0)
        ::close(descriptor);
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
    return "cannot be opened (" + juce::String(std::strerror(error)).toLowerCase() + ")";
}
