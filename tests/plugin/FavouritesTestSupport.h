#pragma once

#include "plugin/ChorusProcessor.h"
#include "processor/SettingsFolderLock.h"
#include "processor/UserSettings.h"

#include <gtest/gtest.h>

#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// What the settings-file and favourites tests share: the file, and the favourites an instance
// shows.
namespace favourites_test
{
inline juce::File settingsFile()
{
    return UserSettings::defaultLocation();
}

// Holds the settings folder's lock as another instance in the middle of a write does: through
// the lock file, or, as earlier versions do, through the folder itself.
class HeldSettingsLock
{
public:
    enum class Through
    {
        lockFile,
        folder
    };

    explicit HeldSettingsLock(Through through = Through::lockFile)
        : descriptor(through == Through::lockFile
                         ? ::open(settingsFile().getSiblingFile(SettingsFolderLock::lockFileName).getFullPathName().toRawUTF8(),
                                  O_RDWR | O_CREAT | O_CLOEXEC, 0644)
                         : ::open(settingsFile().getParentDirectory().getFullPathName().toRawUTF8(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        EXPECT_GE(descriptor, 0);
        EXPECT_EQ(::flock(descriptor, LOCK_EX | LOCK_NB), 0);
    }
    ~HeldSettingsLock() { release(); }
    HeldSettingsLock(const HeldSettingsLock&) = delete;
    HeldSettingsLock& operator=(const HeldSettingsLock&) = delete;

    void release()
    {
        if (descriptor >= 0)
            ::close(std::exchange(descriptor, -1));
    }

private:
    int descriptor;
};

// What is at the path, down to the bytes' version: any rewrite, replacement or change of mode
// shows.
inline juce::String fingerprintOf(const juce::File& file)
{
    struct stat info {};
    if (::lstat(file.getFullPathName().toRawUTF8(), &info) != 0)
        return "nothing";
    return juce::String::formatted("mode %o inode %llu size %lld modified %lld.%09ld", info.st_mode,
                                   static_cast<unsigned long long>(info.st_ino), static_cast<long long>(info.st_size),
                                   static_cast<long long>(info.st_mtim.tv_sec), info.st_mtim.tv_nsec);
}

inline Preset* find(ChorusProcessor& processor, const juce::String& name)
{
    for (auto* preset : processor.presetManager->getPresets())
        if (preset->name == name)
            return preset;
    return nullptr;
}

// The names of the favourites, in list order, each followed by a space.
inline juce::String favouritesOf(ChorusProcessor& processor)
{
    juce::String names;
    for (auto* preset : processor.presetManager->getPresets())
        if (preset->favourite)
            names << preset->name << " ";
    return names;
}
} // namespace favourites_test
