/*
 * Keeps one process-wide map from a preset file's full path to the categories read from it and the
 * stamp the file had then. A lookup counts only while the file's current stamp still matches, and
 * the mutex guards the map for callers on any thread.
 */
#include "PresetCategoryCache.h"

#include "PresetFiles.h"
#include "PresetParser.h"

PresetCategoryCache& PresetCategoryCache::shared()
{
    // A local static is created once, on first use, even when threads race to it.
    static PresetCategoryCache cache;
    return cache;
}

std::optional<std::vector<juce::String>> PresetCategoryCache::find(const std::string& path,
                                                                   const FileStamp& stamp) const
{
    const std::lock_guard<std::mutex> guard(lock);
    const auto found = entries.find(path);
    if (found == entries.end() || found->second.stamp != stamp)
        return std::nullopt;
    return found->second.categories;
}

std::optional<std::vector<juce::String>> PresetCategoryCache::known(const juce::File& file) const
{
    if (const auto stamp = PresetFiles::stampOf(file))
        return find(file.getFullPathName().toStdString(), *stamp);
    return std::nullopt;
}

void PresetCategoryCache::remember(const juce::File& file, std::vector<juce::String> categories)
{
    if (const auto stamp = PresetFiles::stampOf(file))
    {
        const std::lock_guard<std::mutex> guard(lock);
        entries[file.getFullPathName().toStdString()] = {*stamp, std::move(categories)};
    }
}

// A known entry is returned without touching the file. Otherwise the file is read and parsed
// outside the lock. The result is kept only when the reading carries a stamp other than the empty
// one, so a file that gave no stamp is read again next time.
std::vector<juce::String> PresetCategoryCache::read(const juce::File& file)
{
    if (auto categories = known(file))
        return std::move(*categories);
    const auto path = file.getFullPathName().toStdString();

    // Read without holding the lock: another thread may read the same file meanwhile, which
    // costs time but gives the same answer.
    const auto reading = PresetFileReader::read(file);
    auto categories = PresetParser::readCategories(reading.document.get());
    if (reading.stamp != FileStamp{})
    {
        const std::lock_guard<std::mutex> guard(lock);
        entries[path] = {reading.stamp, categories};
    }
    return categories;
}
