#include "HiddenSibling.h"

#include "FileSystemCalls.h"
#include "OpenFolder.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace
{
constexpr std::size_t tagDigits = 8;
// A name taken by another writer, or a sibling a cleaner removed before its writer held it.
constexpr int mostNamesTried = 16;

juce::String randomTag()
{
    // A generator of its own: the shared one is not safe to use from several threads.
    return juce::String::toHexString(juce::Random().nextInt()).paddedLeft('0', static_cast<int>(tagDigits));
}

// Carried by a sibling until it takes the file's name, holding the name it was written for:
// a hidden file named like a sibling (another program's, one the user named so) lacks it and
// is never removed. A file system without such attributes keeps every leftover.
constexpr const char* writersMark = "user.zefrin.unfinished";

bool carriesWritersMark(int descriptor, std::string_view fileName)
{
    char value[256];
    const auto length = ::fgetxattr(descriptor, writersMark, value, sizeof(value));
    return length >= 0 && std::string_view(value, static_cast<std::size_t>(length)) == fileName;
}

// A file system that keeps no modes (FAT through FUSE answers ENOSYS, the kernel's FAT EPERM,
// some network file systems EOPNOTSUPP): there is no mode to keep, which is no failure.
bool keepsNoModes(int error)
{
    return error == ENOSYS || error == EPERM || error == EOPNOTSUPP;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Holds the lock on a sibling just made and checks that its name still leads to it: a cleaner
// may have taken the lock first and removed it.
bool holdsItsName(int descriptor, const char* path)
{
    // A file system without locks leaves nobody able to tell an abandoned sibling: none is removed.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return false;
    struct stat opened {}, named {};
    return ::fstat(descriptor, &opened) == 0 && ::lstat(path, &named) == 0 && sameFile(opened, named);
}

// The name of the file a sibling's name belongs to: "." + a name ending in the extension (the
// exact name when there is none) + "~" + the tag; empty when it is not a sibling's.
std::string_view fileOfSibling(std::string_view name, const std::string& fileName, const std::string& extension)
{
    if (name.size() < 2 + tagDigits + 1 || name.front() != '.' || name[name.size() - tagDigits - 1] != '~')
        return {};
    for (const auto c : name.substr(name.size() - tagDigits))
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return {};
    const auto ofFile = name.substr(1, name.size() - tagDigits - 2);
    if (extension.empty())
        return ofFile == fileName ? ofFile : std::string_view();
    const bool ofKind = ofFile.size() > extension.size()
                        && ::strncasecmp(ofFile.data() + ofFile.size() - extension.size(), extension.data(),
                                         extension.size()) == 0;
    return ofKind ? ofFile : std::string_view();
}

// Removes the sibling when a writer made it and nobody holds it, looking at it under the lock so
// that a writer that has just made it is never robbed of it.
void removeIfAbandoned(int folder, const char* name, std::string_view ofFile)
{
    // Open for writing: network file systems lock only what a descriptor may write.
    const auto descriptor = ::openat(folder, name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return;
    struct stat opened {}, named {};
    if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0
        && ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(opened, named)
        && carriesWritersMark(descriptor, ofFile))
        ::unlinkat(folder, name, 0);
    ::close(descriptor);
}
} // namespace

HiddenSibling::HiddenSibling(juce::File fileToWrite) : file(std::move(fileToWrite))
{
    for (int tried = 0; tried < mostNamesTried; ++tried)
    {
        sibling = file.getSiblingFile("." + file.getFileName() + "~" + randomTag());
        const auto opened =
            FileSystemCalls::makeFile(path(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (opened < 0 && errno != EEXIST)
            return;
        if (opened < 0)
            continue;
        if (holdsItsName(opened, path()))
        {
            descriptor = opened;
            const auto fileName = file.getFileName();
            ::fsetxattr(descriptor, writersMark, fileName.toRawUTF8(), fileName.getNumBytesAsUTF8(), 0);
            return;
        }
        ::close(opened);
    }
    errno = EEXIST;
}

HiddenSibling::~HiddenSibling()
{
    if (descriptor < 0)
        return;
    // Still under the lock, so the name is still this sibling's. A published sibling is the
    // file now: it sheds the mark only then, so that a writer killed on the way leaves no
    // unmarked leftover.
    if (!published)
        ::unlink(path());
    else
        ::fremovexattr(descriptor, writersMark);
    ::close(descriptor);
}

bool HiddenSibling::writeAll(const char* data, std::size_t size) const
{
    while (size > 0)
    {
        const auto written = ::write(descriptor, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
        {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool HiddenSibling::takeMode(mode_t mode) const
{
    struct stat made {};
    if (::fstat(descriptor, &made) == 0 && (made.st_mode & 07777) == mode)
        return true;
    return FileSystemCalls::changeMode(descriptor, mode) == 0 || keepsNoModes(errno);
}

bool HiddenSibling::flushToDisk() const
{
    if (::fsync(descriptor) != 0)
        return false;
    // Closing a copy reports what a close reports, while the descriptor keeps the lock.
    const auto copy = ::dup(descriptor);
    return copy >= 0 && ::close(copy) == 0;
}

bool HiddenSibling::replaceFile()
{
    published = ::rename(path(), filePath()) == 0;
    return published;
}

bool HiddenSibling::becomeNewFile()
{
    published = ::renameat2(AT_FDCWD, path(), AT_FDCWD, filePath(), RENAME_NOREPLACE) == 0;
    if (published || (errno != EINVAL && errno != ENOSYS))
        return published;

    // A file system that cannot rename without replacing: a second name for the sibling is
    // refused as well when the name is taken.
    if (::link(path(), filePath()) == 0)
    {
        ::unlink(path());
        published = true;
        return true;
    }
    if (errno == EEXIST)
        return false;

    // Nor hard links (FAT, some network folders): a look just before the rename is all there is.
    struct stat existing {};
    if (::lstat(filePath(), &existing) == 0)
    {
        errno = EEXIST;
        return false;
    }
    return replaceFile();
}

void HiddenSibling::removeAbandoned(const juce::File& file)
{
    const OpenFolder folder(file.getParentDirectory());
    if (folder.handle == nullptr)
        return;
    const auto fileName = file.getFileName().toStdString();
    const auto extension = file.getFileExtension().toStdString();
    while (const auto* entry = ::readdir(folder.handle))
        if (const auto ofFile = fileOfSibling(entry->d_name, fileName, extension); !ofFile.empty())
            removeIfAbandoned(::dirfd(folder.handle), entry->d_name, ofFile);
}
