#pragma once

#include <juce_core/juce_core.h>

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

// Whether the entry names that preset.
bool names(const Entry& entry, const Preset& preset);

// A line for every favourite among the presets, in their order, then a line for each of the
// earlier entries that names none of the presets (one of a folder that could not be listed
// this time), in their order; empty without favourites.
juce::String write(const std::vector<Preset*>& presets, const std::vector<Entry>& earlier = {});

// The well-formed lines of a text. Double quotes protect line feeds and slashes; empty lines
// and lines without exactly one slash are left out.
std::vector<Entry> read(const juce::String& text);
} // namespace FavouritesText
