#include "FavouritesText.h"

#include "Preset.h"
#include "PresetDirectory.h"

#include <algorithm>

namespace FavouritesText
{
bool names(const Entry& entry, const Preset& preset)
{
    return entry.presetName == preset.name && entry.directoryName == preset.directory->name;
}

juce::String write(const std::vector<Preset*>& presets, const std::vector<Entry>& earlier)
{
    juce::String text;
    for (const auto* preset : presets)
        if (preset->favourite)
            text << preset->directory->name << "/" << preset->name << "\n";
    for (const auto& entry : earlier)
        if (std::none_of(presets.begin(), presets.end(), [&](const Preset* preset) { return names(entry, *preset); }))
            text << entry.directoryName << "/" << entry.presetName << "\n";
    return text;
}

std::vector<Entry> read(const juce::String& text)
{
    juce::StringArray lines;
    lines.addTokens(text, "\n", "\"");

    std::vector<Entry> entries;
    for (const auto& line : lines)
    {
        juce::StringArray parts;
        parts.addTokens(line, "/", "\"");
        if (parts.size() == 2)
            entries.push_back({parts[0], parts[1]});
    }
    return entries;
}
} // namespace FavouritesText
