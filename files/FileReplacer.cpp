#include "FileReplacer.h"

#include "Utf8Check.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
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
constexpr mode_t anyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

juce::String systemReason()
{
    return juce::String(std::strerror(errno)).toLowerCase();
}

juce::Result failed(const juce::String& what)
{
    return juce::Result::fail(what + " (" + systemReason() + ")");
}

const char* pathOf(const juce::File& file)
{
    return file.getFullPathName().toRawUTF8();
}

// As the system decides for this process's own user and groups, so a folder writable through
// one of its groups is, and one it may write but not list is too.
bool systemAllows(const juce::File& file, int access)
{
    return ::faccessat(AT_FDCWD, pathOf(file), access, AT_EACCESS) == 0;
}

// The rename is on disk only once the folder is.
void flushFolder(const juce::File& folder)
{
    const auto descriptor = ::open(pathOf(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}
} // namespace

namespace
{
// The file a path finally names, as the system resolves it, and whether a link led there; or
// why the path leads nowhere, as the end of a sentence about it.
struct Resolved
{
    juce::File file;
    bool throughLink = false;
};

juce::String reasonOf(int error)
{
    if (error == ELOOP)
        return "is a loop of links";
    if (error == ENOENT || error == ENOTDIR)
        return "is a link into a missing folder";
    return "is a link the system cannot follow (" + juce::String(std::strerror(error)).toLowerCase() + ")";
}

// A path the system resolved: a link's target is text from outside, and one that is not UTF-8
// is not followed.
std::variant<Resolved, juce::String> asResolved(const std::string& path)
{
    const auto text = Utf8Check::toText(path);
    if (!text)
        return juce::String("is a link to a name that is not valid text");
    return Resolved{juce::File(*text), true};
}

// Where the last link led, exactly as the system opens it: the folder part of a target may
// hold links and "..", which only the system resolves rightly ("sub/.." is not "." when sub
// is a link), while the framework's own paths drop ".." as text.
std::variant<Resolved, juce::String> systemPathOf(const std::string& path)
{
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr)
        return asResolved(resolved);
    if (errno != ENOENT)
        return reasonOf(errno);
    // Not there yet: its folder is, and the name is an ordinary one (a missing "." or ".."
    // cannot be, as its folder exists).
    const auto slash = path.rfind('/');
    const auto name = path.substr(slash + 1);
    const auto folder = slash == 0 ? std::string("/") : path.substr(0, slash);
    if (::realpath(folder.c_str(), resolved) == nullptr)
        return reasonOf(errno);
    const std::string inFolder(resolved);
    return asResolved((inFolder == "/" ? inFolder : inFolder + "/") + name);
}

std::variant<Resolved, juce::String> resolve(const juce::File& file)
{
    auto path = file.getFullPathName().toStdString();
    for (int followed = 0; followed <= mostLinksFollowed; ++followed)
    {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        {
            if (followed == 0)
                return Resolved{file, false};
            return systemPathOf(path);
        }

        char linked[PATH_MAX];
        const auto length = ::readlink(path.c_str(), linked, sizeof(linked));
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof(linked))
            return juce::String("is a link the system cannot follow");
        std::string next(linked, static_cast<std::size_t>(length));
        // A relative target is relative to the link's own folder, left for the system to resolve.
        if (next.front() != '/')
            next = path.substr(0, path.rfind('/') + 1) + next;
        path = std::move(next);
    }
    return reasonOf(ELOOP);
}
} // namespace

std::optional<juce::File> finalTarget(const juce::File& file)
{
    const auto resolved = resolve(file);
    if (const auto* target = std::get_if<Resolved>(&resolved))
        return target->file;
    return std::nullopt;
}

bool isWritableFolder(const juce::File& folder)
{
    struct stat info {};
    return ::stat(pathOf(folder), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & anyWriteBit) != 0
           && systemAllows(folder, W_OK | X_OK);
}

bool isWriteProtected(const juce::File& file)
{
    struct stat info {};
    if (::stat(pathOf(file), &info) != 0)
        return false;
    return (info.st_mode & anyWriteBit) == 0 || !systemAllows(file, W_OK);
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

bool linkMayLeadTo(const LinkRule& links, const juce::File& target, const struct stat* existing)
{
    if (links.targetExtension.isEmpty())
        return true;
    return existing != nullptr && S_ISREG(existing->st_mode)
           && target.getFileName().endsWithIgnoreCase(links.targetExtension);
}

std::optional<juce::String> folderRefusal(const juce::File& folder)
{
    if (!folder.isDirectory())
        return juce::String("has no folder to be written in");
    if (!isWritableFolder(folder))
        return juce::String("is in a write-protected folder");
    return std::nullopt;
}

// The destination, or why it may not be replaced.
std::variant<Destination, juce::String> destinationOf(const juce::File& file, const LinkRule& links)
{
    const auto resolved = resolve(file);
    if (const auto* reason = std::get_if<juce::String>(&resolved))
        return *reason;
    const auto& [target, throughLink] = std::get<Resolved>(resolved);

    struct stat existing {};
    const bool exists = ::stat(pathOf(target), &existing) == 0;
    if (throughLink && !linkMayLeadTo(links, target, exists ? &existing : nullptr))
        return "is a link to " + (exists ? "a file that is not " + links.kindName : juce::String("a missing file"));
    if (const auto refusal = folderRefusal(target.getParentDirectory()))
        return *refusal;
    if (!exists)
        return Destination{target};
    if (!S_ISREG(existing.st_mode))
        return juce::String("is not a regular file");
    if (isWriteProtected(target))
        return juce::String("is write-protected");
    return Destination{target, true, existing.st_mode & 07777};
}

// Why a new file cannot take the name: something has it.
juce::String whyTaken(const juce::File& file)
{
    struct stat named {}, target {};
    if (::lstat(pathOf(file), &named) != 0)
        return "could not be made (" + systemReason() + ")";
    if (S_ISREG(named.st_mode))
        return "was made by another program in the meantime";
    if (!S_ISLNK(named.st_mode))
        return "is not a regular file";
    if (const auto resolved = resolve(file); std::holds_alternative<juce::String>(resolved))
        return std::get<juce::String>(resolved);
    if (::stat(pathOf(file), &target) != 0)
        return "is a link to a missing file";
    if (S_ISDIR(target.st_mode))
        return "is a link to a folder";
    if (!S_ISREG(target.st_mode))
        return "is a link to something that is not a file";
    return "was made by another program in the meantime";
}

// A file system that cannot take the name (FAT refuses some characters, with EINVAL from the
// kernel's own driver and EPERM through FUSE): the folder itself was judged writable before.
bool isNameRefusal(int error)
{
    return error == EINVAL || error == EPERM || error == EILSEQ;
}

// Writes the sibling whole; failed() when it could not.
juce::Result writeWhole(HiddenSibling& sibling, const void* data, std::size_t size, std::optional<mode_t> mode)
{
    if (!sibling.isOpen())
    {
        if (isNameRefusal(errno))
            return juce::Result::fail("has a name its file system does not allow");
        return failed("cannot be written");
    }
    if (!sibling.writeAll(static_cast<const char*>(data), size))
        return failed("could not be written");
    // A new file takes the usual mode (the process's umask applied when it was opened).
    if (mode && !sibling.takeMode(*mode))
        return failed("could not keep its permissions");
    if (!sibling.flushToDisk())
        return failed("could not be written to disk");
    return juce::Result::ok();
}
} // namespace

std::optional<juce::String> refusalFor(const juce::File& file, const LinkRule& links)
{
    const auto destination = destinationOf(file, links);
    if (const auto* refusal = std::get_if<juce::String>(&destination))
        return *refusal;
    return std::nullopt;
}

juce::Result replace(const juce::File& file, const void* data, std::size_t size, const LinkRule& links)
{
    const auto destination = destinationOf(file, links);
    if (const auto* refusal = std::get_if<juce::String>(&destination))
        return juce::Result::fail(*refusal);
    const auto& target = std::get<Destination>(destination);

    HiddenSibling::removeAbandoned(target.file);
    HiddenSibling sibling(target.file);
    if (const auto written = writeWhole(sibling, data, size, target.exists ? std::optional(target.mode) : std::nullopt);
        written.failed())
        return written;
    if (!sibling.replaceFile())
        return failed("could not be replaced");
    flushFolder(target.file.getParentDirectory());
    return juce::Result::ok();
}

juce::Result replace(const juce::File& file, const juce::MemoryBlock& bytes, const LinkRule& links)
{
    return replace(file, bytes.getData(), bytes.getSize(), links);
}

juce::Result create(const juce::File& file, const void* data, std::size_t size, NameUse use)
{
    return createAll({{file, data, size}}, use);
}

juce::Result createAll(const std::vector<NewFile>& files, NameUse use)
{
    std::vector<std::unique_ptr<HiddenSibling>> siblings;
    for (const auto& [file, data, size] : files)
    {
        struct stat named {};
        if (::lstat(pathOf(file), &named) == 0)
            return juce::Result::fail(whyTaken(file));
        if (const auto refusal = folderRefusal(file.getParentDirectory()))
            return juce::Result::fail(*refusal);
        if (use == NameUse::mayBeReused)
            HiddenSibling::removeAbandoned(file);
        siblings.push_back(std::make_unique<HiddenSibling>(file));
        if (const auto written = writeWhole(*siblings.back(), data, size, std::nullopt); written.failed())
            return written;
    }
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        if (siblings[i]->becomeNewFile())
            continue;
        const auto whyNot = errno == EEXIST ? whyTaken(files[i].file) : "could not be made (" + systemReason() + ")";
        for (std::size_t made = 0; made < i; ++made)
            ::unlink(pathOf(files[made].file));
        return juce::Result::fail(whyNot);
    }
    for (std::size_t i = 0; i < files.size(); ++i)
        if (i == 0 || files[i].file.getParentDirectory() != files[i - 1].file.getParentDirectory())
            flushFolder(files[i].file.getParentDirectory());
    return juce::Result::ok();
}

std::optional<juce::File> keepAside(const juce::File& file, const juce::String& suffix)
{
    const auto target = finalTarget(file);
    if (!target)
        return std::nullopt;
    for (int number = 1; number < 1000; ++number)
    {
        const auto aside = target->getSiblingFile(target->getFileName() + suffix
                                                  + (number > 1 ? "-" + juce::String(number) : juce::String()));
        if (::link(pathOf(*target), pathOf(aside)) == 0)
        {
            flushFolder(aside.getParentDirectory());
            return aside;
        }
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}
} // namespace FileReplacer
