#include "FavouritesText.h"

#include "Preset.h"
#include "PresetDirectory.h"

namespace FavouritesText
{
Entries::Entries(const juce::String& text)
{
    juce::StringArray lines;
    lines.addTokens(text, "\n", "\"");
    for (const auto& line : lines)
    {
        juce::StringArray parts;
        parts.addTokens(line, "/", "\"");
        if (parts.size() == 2)
            add({parts[0], parts[1]});
    }
}

bool Entries::add(Entry entry)
{
    if (!byDirectory[entry.directoryName].insert(entry.presetName).second)
        return false;
    entries.push_back(std::move(entry));
    return true;
}

bool Entries::names(const Preset& preset) const
{
    return names(preset.directory->name, preset.name);
}

bool Entries::names(const juce::String& directoryName, const juce::String& presetName) const
{
    const auto directory = byDirectory.find(directoryName);
    return directory != byDirectory.end() && directory->second.count(presetName) != 0;
}

bool Entries::remove(const juce::String& directoryName, const juce::String& presetName)
{
    const auto directory = byDirectory.find(directoryName);
    if (directory == byDirectory.end() || directory->second.erase(presetName) == 0)
        return false;
    std::erase_if(entries, [&](const Entry& entry) {
        return entry.directoryName == directoryName && entry.presetName == presetName;
    });
    return true;
}

juce::String write(const std::vector<Preset*>& presets, const Entries& earlier)
{
    // A stream grows its storage in steps; a string appended to line by line copies itself whole
    // for every line.
    juce::MemoryOutputStream text;
    for (const auto* preset : presets)
        if (preset->favourite)
            text << preset->directory->name << "/" << preset->name << "\n";
    if (earlier.inOrder().empty())
        return text.toUTF8();

    Entries listed;
    for (const auto* preset : presets)
        listed.add({preset->directory->name, preset->name});
    for (const auto& entry : earlier.inOrder())
    {
        if (listed.names(entry.directoryName, entry.presetName))
            continue;
        const auto line = entry.directoryName + "/" + entry.presetName + "\n";
        if (text.getDataSize() + line.getNumBytesAsUTF8() > static_cast<std::size_t>(largestKeptBytes))
            break;
        text << line;
    }
    return text.toUTF8();
}
} // namespace FavouritesText
