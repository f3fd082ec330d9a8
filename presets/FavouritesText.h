#pragma once

#include <juce_core/juce_core.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

class Preset;

// The favourites as the owner keeps them across sessions: one line per favourite,
// directory name, "/", preset name, each ended by a line feed.
namespace FavouritesText
{
struct Entry
{
    juce::String directoryName;
    juce::String presetName;
};

// The entries of a text, each once, in their order. The text comes from a file other programs
// may write, so finding the entry of a preset costs the same however many lines it holds.
class Entries
{
public:
    Entries() = default;
    // The well-formed lines of the text. Double quotes protect line feeds and slashes; empty
    // lines and lines without exactly one slash are left out.
    explicit Entries(const juce::String& text);

    bool names(const Preset& preset) const;
    bool names(const juce::String& directoryName, const juce::String& presetName) const;
    // True when there was an entry for that preset.
    bool remove(const juce::String& directoryName, const juce::String& presetName);
    const std::vector<Entry>& inOrder() const { return entries; }

    // False when the entry was there already.
    bool add(Entry entry);

private:
    std::vector<Entry> entries;
    // Preset names by directory name.
    std::unordered_map<juce::String, std::unordered_set<juce::String>> byDirectory;
};

// How much text of earlier entries that name no listed preset is kept: half of what the settings
// file admits, so that what the plug-in writes is always what it reads back, however many
// unknown lines another program put there.
inline constexpr int largestKeptBytes = 512 * 1024;

// A line for every favourite among the presets, in their order, then a line for each of the
// earlier entries that names none of the presets (one of a folder that could not be listed
// this time), in their order, as long as the text stays within largestKeptBytes; empty without
// favourites.
juce::String write(const std::vector<Preset*>& presets, const Entries& earlier = {});
} // namespace FavouritesText
