#pragma once

#include <juce_core/juce_core.h>

#include <sys/xattr.h>

namespace test_support
{
// Whether files in the folder keep user attributes, by which the file writer knows a leftover as
// its own. Where they keep none (FAT through FUSE, tmpfs before Linux 6.6) every leftover stays.
inline bool keepsUserAttributes(const juce::File& folder)
{
    const auto probe = folder.getNonexistentChildFile("attribute probe", "");
    if (!probe.create())
        return false;
    const bool kept = ::setxattr(probe.getFullPathName().toRawUTF8(), "user.probe", "1", 1, 0) == 0;
    probe.deleteFile();
    return kept;
}
} // namespace test_support
