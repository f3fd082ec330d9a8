#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <optional>

// The one way the plug-in writes a file the user owns (presets, the settings file). The new
// bytes go to a hidden sibling first; only when every step worked (the write, which a full disk
// or a quota fails, the flush to disk and the close) does the sibling take the file's place in
// one rename. So a reader never sees half a file, and a failure leaves the old file whole.
// A symbolic link is written through, to the file it names, and the file keeps its mode.
namespace FileReplacer
{
// The sibling's name is "." + the file's name + "~" + 8 hex digits: this many bytes more than
// the file's own name.
inline constexpr int temporaryNameExtraBytes = 10;

// The file a path finally names once every symbolic link on the way is followed (also when
// that file does not exist yet); none for a loop of links.
std::optional<juce::File> finalTarget(const juce::File& file);

// A folder a write may go into: writable for this process and not write-protected by its mode.
// The mode is read as well because the superuser may write whatever the mode says.
bool isWritableFolder(const juce::File& folder);

// Nobody may write it: no write permission bit is set, or this process has no write access.
// The bits count for root too, who may write anything.
bool isWriteProtected(const juce::File& file);

// Why replace would refuse the file, as the end of a sentence about it; none when it would not.
std::optional<juce::String> refusalFor(const juce::File& file);

// Replaces the file's content, or creates it. Refused, changing nothing, when the file or its
// folder is write-protected by its mode (also for root, who may write whatever the mode says),
// or is not a regular file. The error message says what went wrong as the end of a sentence
// about the file ("is write-protected", "could not be written (no space left on device)").
juce::Result replace(const juce::File& file, const void* data, std::size_t size);
juce::Result replace(const juce::File& file, const juce::MemoryBlock& bytes);

// Moves a file that cannot be used out of the way, to a free name beside it made of its own
// name and the suffix, so that the user still finds it; the new name, or none when it could
// not be moved. A link's target is moved, so the link then names the new file.
std::optional<juce::File> moveAside(const juce::File& file, const juce::String& suffix);
} // namespace FileReplacer
