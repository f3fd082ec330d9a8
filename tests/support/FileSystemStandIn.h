#pragma once

#include "files/FileSystemCalls.h"

#include <cerrno>

// For its life, the writer meets a file system that refuses as FAT through FUSE does: the names
// of new files, or every change of a mode, with the given error.
class FileSystemStandIn
{
public:
    enum class Refuses
    {
        newNames,
        modeChanges
    };

    FileSystemStandIn(Refuses what, int error)
    {
        refusal = error;
        if (what == Refuses::newNames)
            FileSystemCalls::makeFile = [](const char*, int, mode_t) { return refuse(); };
        else
            FileSystemCalls::changeMode = [](int, mode_t) { return refuse(); };
    }
    ~FileSystemStandIn()
    {
        FileSystemCalls::makeFile = ownMakeFile;
        FileSystemCalls::changeMode = ownChangeMode;
    }
    FileSystemStandIn(const FileSystemStandIn&) = delete;
    FileSystemStandIn& operator=(const FileSystemStandIn&) = delete;

private:
    static int refuse()
    {
        errno = refusal;
        return -1;
    }

    inline static int refusal = 0;
    const FileSystemCalls::MakeFile ownMakeFile = FileSystemCalls::makeFile;
    const FileSystemCalls::ChangeMode ownChangeMode = FileSystemCalls::changeMode;
};
