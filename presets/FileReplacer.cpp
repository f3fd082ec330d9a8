/*
 * Replaces a file's bytes so that it holds either the old or the new ones. replace resolves links
 * to the final target and stops on any refusal from refusalFor. It then writes a hidden sibling in
 * the target's folder, copies the old permissions, flushes, closes and renames it over the target.
 * Sibling removes its file on every early return, and moveAside renames a target to a free name
 * beside it.
 */
#include "FileReplacer.h"

#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileReplacer
{
namespace
{
// As the system's own path resolution gives up.
constexpr int mostLinksFollowed = 40;

// Reads errno, so it must run right after the failing call and before any other.
juce::String systemReason()
{
    return juce::String(std::strerror(errno)).toLowerCase();
}

juce::Result failed(const juce::String& what)
{
    return juce::Result::fail(what + " (" + systemReason() + ")");
}

// For "Pad.xml" this gives ".Pad.xml~" and eight hex digits. Staying in the target's folder keeps
// the later rename on one file system.
juce::File temporarySiblingOf(const juce::File& file)
{
    // A generator of its own: the shared one is not safe to use from several threads.
    const auto tag = juce::String::toHexString(juce::Random().nextInt()).paddedLeft('0', 8);
    return file.getSiblingFile("." + file.getFileName() + "~" + tag);
}

// Closes the descriptor and removes the sibling unless the replacement went through.
class Sibling
{
public:
    explicit Sibling(juce::File siblingFile) : file(std::move(siblingFile))
    {
        // O_EXCL with O_NOFOLLOW fails when a file or link of that name already exists, so nothing
        // already there is written through.
        descriptor = ::open(path(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    }
    ~Sibling()
    {
        // Runs on every return from replace; the sibling stays only when moveOver renamed it onto
        // the target.
        if (descriptor >= 0)
            ::close(descriptor);
        if (!kept)
            ::unlink(path());
    }
    Sibling(const Sibling&) = delete;
    Sibling& operator=(const Sibling&) = delete;

    bool isOpen() const { return descriptor >= 0; }

    bool writeAll(const char* data, std::size_t size) const
    {
        // The loop advances past partial writes and retries on EINTR. A zero-byte write becomes an
        // EIO failure so that failed() has a reason to report.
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

    bool takeMode(mode_t mode) const { return ::fchmod(descriptor, mode) == 0; }
    bool flushToDisk() const { return ::fsync(descriptor) == 0; }

    // The descriptor becomes -1 even when close fails, so the destructor never closes it again.
    bool close()
    {
        const auto closed = ::close(descriptor);
        descriptor = -1;
        return closed == 0;
    }

    bool moveOver(const juce::File& target)
    {
        kept = ::rename(path(), target.getFullPathName().toRawUTF8()) == 0;
        return kept;
    }

private:
    const char* path() const { return file.getFullPathName().toRawUTF8(); }

    const juce::File file;
    int descriptor = -1;
    bool kept = false;
};

// The rename is on disk only once the folder is.
void flushFolder(const juce::File& folder)
{
    const auto descriptor = ::open(folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}
} // namespace

// The loop looks at no more than 41 paths, so a chain of 40 links resolves while one of 41, or a
// loop, gives nullopt. The first path that is not a link, or does not exist, is the result.
std::optional<juce::File> finalTarget(const juce::File& file)
{
    auto path = file.getFullPathName().toStdString();
    for (int followed = 0; followed <= mostLinksFollowed; ++followed)
    {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return juce::File(juce::String::fromUTF8(path.c_str()));

        char linked[PATH_MAX];
        const auto length = ::readlink(path.c_str(), linked, sizeof(linked));
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof(linked))
            return std::nullopt;
        // For example, link /a/b/p whose target is x.xml leads to /a/b/x.xml.
        std::string next(linked, static_cast<std::size_t>(length));
        // A relative target is relative to the link's own folder.
        if (next.front() != '/')
            next = path.substr(0, path.rfind('/') + 1) + next;
        path = std::move(next);
    }
    return std::nullopt;
}

// A target that does not exist yet is allowed; an existing one must be a regular file with at
// least one write bit.
std::optional<juce::String> refusalFor(const juce::File& file)
{
    const auto target = finalTarget(file);
    if (!target)
        return "is a loop of links";

    struct stat folderInfo {};
    if (::stat(target->getParentDirectory().getFullPathName().toRawUTF8(), &folderInfo) != 0
        || !S_ISDIR(folderInfo.st_mode))
        return "has no folder to be written in";
    if ((folderInfo.st_mode & S_IWUSR) == 0)
        return "is in a write-protected folder";

    struct stat existing {};
    if (::stat(target->getFullPathName().toRawUTF8(), &existing) != 0)
        return std::nullopt;
    if (!S_ISREG(existing.st_mode))
        return "is not a regular file";
    if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return "is write-protected";
    return std::nullopt;
}

// fsync runs before the rename, so the data is flushed before the file takes the target's name.
// Any earlier failure leaves the target untouched.
juce::Result replace(const juce::File& file, const void* data, std::size_t size)
{
    if (const auto refusal = refusalFor(file))
        return juce::Result::fail(*refusal);
    const auto target = finalTarget(file);
    if (!target)
        return juce::Result::fail("is a loop of links");
    struct stat existing {};
    const bool exists = ::stat(target->getFullPathName().toRawUTF8(), &existing) == 0;

    Sibling sibling(temporarySiblingOf(*target));
    if (!sibling.isOpen())
        return failed("cannot be written");
    if (!sibling.writeAll(static_cast<const char*>(data), size))
        return failed("could not be written");
    // A new file takes the usual mode (the process's umask applied when it was opened).
    if (exists && !sibling.takeMode(existing.st_mode & 07777))
        return failed("could not keep its permissions");
    if (!sibling.flushToDisk())
        return failed("could not be written to disk");
    if (!sibling.close())
        return failed("could not be written");
    if (!sibling.moveOver(*target))
        return failed("could not be replaced");
    flushFolder(target->getParentDirectory());
    return juce::Result::ok();
}

juce::Result replace(const juce::File& file, const juce::MemoryBlock& bytes)
{
    return replace(file, bytes.getData(), bytes.getSize());
}

// For "Pad.xml" and ".bak" it tries "Pad.xml.bak", then "Pad.xml.bak-2" and so on up to "-999".
// lstat counts a dangling link as taken, and the resolved target is renamed, not the link.
std::optional<juce::File> moveAside(const juce::File& file, const juce::String& suffix)
{
    const auto target = finalTarget(file);
    if (!target)
        return std::nullopt;
    for (int number = 1; number < 1000; ++number)
    {
        const auto aside = target->getSiblingFile(target->getFileName() + suffix
                                                  + (number > 1 ? "-" + juce::String(number) : juce::String()));
        struct stat info {};
        if (::lstat(aside.getFullPathName().toRawUTF8(), &info) == 0)
            continue;
        if (::rename(target->getFullPathName().toRawUTF8(), aside.getFullPathName().toRawUTF8()) != 0)
            return std::nullopt;
        flushFolder(aside.getParentDirectory());
        return aside;
    }
    return std::nullopt;
}
} // namespace FileReplacer
