#include "FavouritesText.h"

#include "Preset.h"
#include "PresetDirectory.h"

namespace FavouritesText
{
juce::String write(const std::vector<Preset*>& presets)
{
    juce::String text;
    for (const auto* preset : presets)
        if (preset->favourite)
            text << preset->directory->name << "/" << preset->name << "\n";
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
