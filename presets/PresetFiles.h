#pragma once

#include "files/FileReplacer.h"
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
// devices and folders never reach a reader, and a link only when it leads to another preset file
// (*.extension): a link to a file that is not a preset is not offered as one.
std::vector<juce::File> list(const juce::File& folder, const juce::String& extension);

// The visible folders inside the folder (after following links) whose names are valid UTF-8, not
// recursive, in listing order.
std::vector<juce::File> listFolders(const juce::File& folder);

// The file whose preset name is the name, ignoring case; the exact spelling wins. An empty
// File when there is none or the name is not safe.
juce::File find(const juce::File& folder, const juce::String& name, const juce::String& extension);

// Writes the preset document over an existing preset file (through a link only to another
// preset file), or as a new file that appears whole or not at all and never in place of a file
// made in the meantime. An error ends a sentence about "the preset file".
juce::Result writeOver(const juce::File& existing, const juce::XmlElement& document);
juce::Result writeNew(const juce::File& file, const juce::XmlElement& document);

// The stamp of the file (after following links) as it is now; none when it cannot be examined.
std::optional<FileStamp> stampOf(const juce::File& file);
} // namespace PresetFiles
