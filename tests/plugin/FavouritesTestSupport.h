#pragma once

#include "plugin/ChorusProcessor.h"
#include "processor/UserSettings.h"

#include <sys/stat.h>

// What the settings-file and favourites tests share: the file, and the favourites an instance
// shows.
namespace favourites_test
{
inline juce::File settingsFile()
{
    return UserSettings::defaultLocation();
}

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
