#pragma once

#include "PresetFileReader.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// Preset files in a folder: a preset's name is its file name without the extension, and names
// come back upper-cased, so lookups by name ignore case.
namespace PresetFiles
{
// A name that can only ever mean a file directly inside the folder: not empty, not "." or
// "..", not starting with ".", without "/", "\" or control characters.
bool isSafeName(const juce::String& name);

// The most bytes a file name may take on the file systems presets live on.
inline constexpr int maxFileNameBytes = 255;

// name.extension and the save's temporary name for it both fit maxFileNameBytes, counted in UTF-8.
bool fitsFileNameLimit(const juce::String& name, const juce::String& extension);

// A name a preset can be saved under: safe, and short enough for the file system.
bool isSaveableName(const juce::String& name, const juce::String& extension);

// folder/name.extension, with the name taken literally.
juce::File fileFor(const juce::File& folder, const juce::String& name, const juce::String& extension);

// The visible *.extension files of the folder (the extension in any case) whose names are valid
// UTF-8, not recursive, in listing order; only regular files after following links, so FIFOs,
// devices and folders never reach a reader.
std::vector<juce::File> list(const juce::File& folder, const juce::String& extension);

// The visible folders inside the folder (after following links) whose names are valid UTF-8, not
// recursive, in listing order.
std::vector<juce::File> listFolders(const juce::File& folder);

// The file whose preset name is the name, ignoring case; the exact spelling wins. An empty
// File when there is none or the name is not safe.
juce::File find(const juce::File& folder, const juce::String& name, const juce::String& extension);

// The stamp of the file (after following links) as it is now; none when it cannot be examined.
std::optional<FileStamp> stampOf(const juce::File& file);
} // namespace PresetFiles
