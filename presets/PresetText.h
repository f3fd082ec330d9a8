#pragma once

#include <juce_core/juce_core.h>

// How the preset system spells and orders the names it takes from files and folders.
namespace PresetText
{
// The longest file name, in characters: a longer text names no preset.
inline constexpr int longestName = 255;

// Preset and directory names are upper case, character by character (Unicode, any locale).
juce::String toPresetName(const juce::String& text);

// Categories are lower case.
juce::String toCategory(const juce::String& text);

// The browser search compares lower-cased names with lower-cased search text.
juce::String toSearchText(const juce::String& text);

// Exact order by Unicode code point; a prefix comes before the longer name. No case folding,
// no locale, so the order is the same on every machine.
bool comesBefore(const juce::String& a, const juce::String& b);

// The name a preset file or pack folder gives: its file name up to the last dot (the whole
// file name when that dot is its first character or there is none), upper-cased.
juce::String presetNameOf(const juce::File& file);
} // namespace PresetText
