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

// A line for every favourite among the presets, in their order; empty without favourites.
juce::String write(const std::vector<Preset*>& presets);

// The well-formed lines of a text. Double quotes protect line feeds and slashes; empty lines
// and lines without exactly one slash are left out.
std::vector<Entry> read(const juce::String& text);
} // namespace FavouritesText
