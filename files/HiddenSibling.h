#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

#include <sys/types.h>

// The hidden file beside a file the writer makes or replaces, named "." + the file's name + "~"
// + 8 hex digits. It is written whole first and then takes the file's name in one step, so a
// reader never sees half a file. Its writer holds a lock on it from the moment it exists; the
// system lets go of the lock when the writer's process ends, also when it is killed, so a
// sibling nobody holds is one its writer will never finish. Until it takes the name it carries
// the writer's mark, so that only what a writer made is ever removed as a leftover.
class HiddenSibling
{
public:
    // The sibling's name takes this many bytes more than the file's own.
    static constexpr int extraNameBytes = 10;

    // Makes an empty sibling of the file, beside it; when isOpen is false, errno says why.
    explicit HiddenSibling(juce::File file);
    // Removes the sibling unless it took the file's name.
    ~HiddenSibling();
    HiddenSibling(const HiddenSibling&) = delete;
    HiddenSibling& operator=(const HiddenSibling&) = delete;

    bool isOpen() const { return descriptor >= 0; }

    // Each false leaves errno saying why.
    bool writeAll(const char* data, std::size_t size) const;
    // Also true when the sibling has the mode already (no change asked of the file system) or
    // the file system keeps no modes.
    bool takeMode(mode_t mode) const;
    // On disk, and everything the file system would only report at the close reported.
    bool flushToDisk() const;
    // Takes the file's name, in place of whatever has it.
    bool replaceFile();
    // Takes the file's name only while nothing has it; errno is EEXIST when something does.
    bool becomeNewFile();

    // Removes the siblings of this kind of file (files with the file's extension) beside the
    // file that carry the writer's mark and that no writer holds any more: what writers killed in
    // the middle of a write left.
    static void removeAbandoned(const juce::File& file);

private:
    const char* path() const { return sibling.getFullPathName().toRawUTF8(); }
    const char* filePath() const { return file.getFullPathName().toRawUTF8(); }

    const juce::File file;
    juce::File sibling;
    int descriptor = -1;
    bool published = false;
};
