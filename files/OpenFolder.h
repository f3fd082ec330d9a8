#pragma once

#include <juce_core/juce_core.h>

#include <dirent.h>

// A folder opened for listing, closed when it goes; a null handle when it could not be opened
// (missing, or not listable by this process).
class OpenFolder
{
public:
    explicit OpenFolder(const juce::File& folder) : handle(::opendir(folder.getFullPathName().toRawUTF8())) {}
    ~OpenFolder()
    {
        if (handle != nullptr)
            ::closedir(handle);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    DIR* const handle;
};
