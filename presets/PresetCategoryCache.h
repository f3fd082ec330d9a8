#pragma once

#include "PresetFileReader.h"

#include <juce_core/juce_core.h>

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The categories of preset files for every preset manager in the process: a host creates an
// instance for every scan and every track, and each would otherwise read every user preset
// again. An entry counts only while the file still has the stamp it was read with. Any thread.
class PresetCategoryCache
{
public:
    static PresetCategoryCache& shared();

    // The file's categories, read (and kept) when its current version is not known; a file that
    // cannot be read has none.
    std::vector<juce::String> read(const juce::File& file);
    // The file's categories when its current version is known; never reads the file.
    std::optional<std::vector<juce::String>> known(const juce::File& file) const;
    // Keeps the categories of the file as it is now, for a writer that knows what it wrote.
    void remember(const juce::File& file, std::vector<juce::String> categories);

private:
    // Known for this version of the file, or none.
    std::optional<std::vector<juce::String>> find(const std::string& path, const FileStamp& stamp) const;

    struct Entry
    {
        FileStamp stamp;
        std::vector<juce::String> categories;
    };

    mutable std::mutex lock;
    std::unordered_map<std::string, Entry> entries;
};
