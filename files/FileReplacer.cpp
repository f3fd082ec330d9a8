#include "FileReplacer.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <variant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileReplacer
{
namespace
{
// As the system's own path resolution gives up.
constexpr int mostLinksFollowed = 40;

juce::String systemReason()
{
    return juce::String(std::strerror(errno)).toLowerCase();
}

juce::Result failed(const juce::String& what)
{
    return juce::Result::fail(what + " (" + systemReason() + ")");
}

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
        descriptor = ::open(path(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    }
    ~Sibling()
    {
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
        std::string next(linked, static_cast<std::size_t>(length));
        // A relative target is relative to the link's own folder.
        if (next.front() != '/')
            next = path.substr(0, path.rfind('/') + 1) + next;
        path = std::move(next);
    }
    return std::nullopt;
}

bool isWritableFolder(const juce::File& folder)
{
    struct stat info {};
    return folder.isDirectory() && folder.hasWriteAccess()
           && ::stat(folder.getFullPathName().toRawUTF8(), &info) == 0 && (info.st_mode & S_IWUSR) != 0;
}

bool isWriteProtected(const juce::File& file)
{
    struct stat info {};
    if (::stat(file.getFullPathName().toRawUTF8(), &info) != 0)
        return false;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || !file.hasWriteAccess();
}

namespace
{
// The file a write goes to: the final target of the path, as it is now.
struct Destination
{
    juce::File file;
    bool exists = false;
    mode_t mode = 0;
};

// The destination, or why it may not be replaced.
std::variant<Destination, juce::String> destinationOf(const juce::File& file)
{
    const auto target = finalTarget(file);
    if (!target)
        return juce::String("is a loop of links");
    if (!target->getParentDirectory().isDirectory())
        return juce::String("has no folder to be written in");
    if (!isWritableFolder(target->getParentDirectory()))
        return juce::String("is in a write-protected folder");

    struct stat existing {};
    if (::stat(target->getFullPathName().toRawUTF8(), &existing) != 0)
        return Destination{*target};
    if (!S_ISREG(existing.st_mode))
        return juce::String("is not a regular file");
    if (isWriteProtected(*target))
        return juce::String("is write-protected");
    return Destination{*target, true, existing.st_mode & 07777};
}
} // namespace

std::optional<juce::String> refusalFor(const juce::File& file)
{
    const auto destination = destinationOf(file);
    if (const auto* refusal = std::get_if<juce::String>(&destination))
        return *refusal;
    return std::nullopt;
}

juce::Result replace(const juce::File& file, const void* data, std::size_t size)
{
    const auto destination = destinationOf(file);
    if (const auto* refusal = std::get_if<juce::String>(&destination))
        return juce::Result::fail(*refusal);
    const auto& target = std::get<Destination>(destination);

    Sibling sibling(temporarySiblingOf(target.file));
    if (!sibling.isOpen())
        return failed("cannot be written");
    if (!sibling.writeAll(static_cast<const char*>(data), size))
        return failed("could not be written");
    // A new file takes the usual mode (the process's umask applied when it was opened).
    if (target.exists && !sibling.takeMode(target.mode))
        return failed("could not keep its permissions");
    if (!sibling.flushToDisk())
        return failed("could not be written to disk");
    if (!sibling.close())
        return failed("could not be written");
    if (!sibling.moveOver(target.file))
        return failed("could not be replaced");
    flushFolder(target.file.getParentDirectory());
    return juce::Result::ok();
}

juce::Result replace(const juce::File& file, const juce::MemoryBlock& bytes)
{
    return replace(file, bytes.getData(), bytes.getSize());
}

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
