#pragma once

#include "HiddenSibling.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <optional>
#include <vector>

// The one way the plug-in writes a file the user owns (presets, the settings file). The new
// bytes go to a hidden sibling first (HiddenSibling); only when every step worked (the write,
// which a full disk or a quota fails, the flush to disk and the close) does the sibling take the
// file's name in one step. So a reader never sees half a file, and a failure leaves the old file
// whole. Each write also removes the siblings that writers killed half-way left beside it.
// A symbolic link is written through, to the file it names, when the file kind allows where it
// leads; the file keeps its mode (on a file system that keeps modes).
namespace FileReplacer
{
// The sibling's name is "." + the file's name + "~" + 8 hex digits: this many bytes more than
// the file's own name.
inline constexpr int temporaryNameExtraBytes = HiddenSibling::extraNameBytes;

// Where a symbolic link may lead a write: the file kind's own rule.
struct LinkRule
{
    // Empty: anywhere, also to a file not made yet (a settings file kept among dotfiles).
    // Otherwise only to an existing regular file whose name ends with it, ignoring case (one
    // preset file linked to another), so that a link unpacked from a preset pack never leads a
    // save into a file that is not the plug-in's.
    juce::String targetExtension;
    // What a refused target is not, for the message: "a preset".
    juce::String kindName;
};

// The file a path finally names once every symbolic link on the way is followed, exactly as the
// system opens it (".." after a linked folder leads out of the folder it links to), also when
// that file does not exist yet; none for a loop of links, a link into a missing folder or a name
// that is not UTF-8.
std::optional<juce::File> finalTarget(const juce::File& file);

// A folder a write may make files in, as the system judges it for this process (its user, its
// groups, a read-only mount), and not write-protected by its mode: the superuser may write
// whatever the mode says, yet a folder without any write permission bit stays protected.
bool isWritableFolder(const juce::File& folder);

// Nobody may write it: no write permission bit is set (which counts for the superuser too), or
// the system refuses this process to write it.
bool isWriteProtected(const juce::File& file);

// Why replace would refuse the file, as the end of a sentence about it; none when it would not.
std::optional<juce::String> refusalFor(const juce::File& file, const LinkRule& links = {});

// Replaces the file's content, or creates it. Refused, changing nothing, when the file or its
// folder is write-protected, it is not a regular file, or it is a link the rule does not allow.
// The error message says what went wrong as the end of a sentence about the file ("is
// write-protected", "could not be written (no space left on device)").
juce::Result replace(const juce::File& file, const void* data, std::size_t size, const LinkRule& links = {});
juce::Result replace(const juce::File& file, const juce::MemoryBlock& bytes, const LinkRule& links = {});

// Whether an earlier write of the name may have left a hidden sibling of it behind.
enum class NameUse
{
    mayBeReused,
    // Made unique for this file (a stamp and a random part): nothing to look for, so the folder
    // is not listed, however many files it holds.
    unique
};

// Makes a new file with the content. Refused, changing nothing, when anything has the name (a
// link too): also when something takes it while the content is written, so a file another
// program made in the meantime is never replaced.
juce::Result create(const juce::File& file, const void* data, std::size_t size, NameUse use = NameUse::mayBeReused);

// A file for createAll to make.
struct NewFile
{
    juce::File file;
    const void* data = nullptr;
    std::size_t size = 0;
};

// Makes the files as create does, all of them or none: each is written whole beside its name
// first (a full disk fails it there), and only then do they take their names, in their order;
// a failure after that removes those that took theirs. So the parts of one thing are never
// found without the others once the call has answered.
juce::Result createAll(const std::vector<NewFile>& files, NameUse use = NameUse::mayBeReused);

// Gives a file that cannot be used a second name beside it, free and made of its own name and the
// suffix, so that the user still finds its bytes once a new file takes its place; the new name,
// or none when the file system makes no hard links. Nothing moves: until the file is replaced,
// a failed replacement needs only the second name removed. A link's target gets the name.
std::optional<juce::File> keepAside(const juce::File& file, const juce::String& suffix);
} // namespace FileReplacer
