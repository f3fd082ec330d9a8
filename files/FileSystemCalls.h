#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

// The two calls of the writer whose answers depend on the file system in ways a test's own
// folder cannot show: FAT through FUSE refuses some names when a file is made, and every change
// of a mode. Tests stand in for such a file system by replacing them for a while; nothing else
// does.
namespace FileSystemCalls
{
using MakeFile = int (*)(const char* path, int flags, mode_t mode);
using ChangeMode = int (*)(int descriptor, mode_t mode);

inline MakeFile makeFile = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
inline ChangeMode changeMode = ::fchmod;
} // namespace FileSystemCalls
