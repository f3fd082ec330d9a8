#pragma once

#include <juce_core/juce_core.h>

// Preset files in a folder: a preset's name is its file name without the extension, and names
// come back upper-cased, so lookups by name ignore case.
namespace PresetFiles
{
// A name that can only ever mean a file directly inside the folder: not empty, not "." or
// "..", not starting with ".", without "/", "\" or control characters.
bool isSafeName(const juce::String& name);

// folder/name.extension, with the name taken literally.
juce::File fileFor(const juce::File& folder, const juce::String& name, const juce::String& extension);

// The visible *.extension files of the folder, not recursive, in listing order.
juce::Array<juce::File> list(const juce::File& folder, const juce::String& extension);

// The file whose preset name is the name, ignoring case; the exact spelling wins. An empty
// File when there is none or the name is not safe.
juce::File find(const juce::File& folder, const juce::String& name, const juce::String& extension);
} // namespace PresetFiles
