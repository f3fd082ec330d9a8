#include "FavouritesEditFiles.h"

#include "files/FileReplacer.h"
#include "files/OpenFolder.h"
#include "files/OutsideFile.h"
#include "files/Utf8Check.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include <sys/stat.h>
#include <unistd.h>

namespace FavouritesEditFiles
{
namespace
{
constexpr std::string_view firstLine = "ZEFRIN favourite changes 1";
constexpr std::string_view extension = ".stars";
constexpr std::size_t randomDigits = idLength - stampDigits - 1;

// "." + the settings file's name + ".", then the id and the extension.
std::string namePrefix(const juce::File& settingsFile)
{
    const auto name = settingsFile.getFileName();
    std::string prefix(1, '.');
    prefix.append(name.toRawUTF8(), name.getNumBytesAsUTF8());
    prefix.push_back('.');
    return prefix;
}

bool isHexDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The id in a listed name, compared as bytes: most names in the folder are not edit files, and
// no string is made for them.
std::optional<std::string_view> idIn(std::string_view name, std::string_view prefix)
{
    if (name.size() != prefix.size() + idLength + extension.size() || name.substr(0, prefix.size()) != prefix
        || name.substr(name.size() - extension.size()) != extension)
        return std::nullopt;
    const auto id = name.substr(prefix.size(), idLength);
    if (!isId(id))
        return std::nullopt;
    return id;
}

std::uint64_t stampOf(std::string_view id)
{
    std::uint64_t stamp = 0;
    for (const char c : id.substr(0, stampDigits))
        stamp = stamp * 16 + static_cast<std::uint64_t>(c <= '9' ? c - '0' : c - 'a' + 10);
    return stamp;
}

// Nanoseconds of the wall clock, which every process shares; later in this process than any
// stamp before, however close the calls, and whatever the clock does meanwhile.
std::uint64_t nextStamp()
{
    static std::atomic<std::uint64_t> last{0};
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    auto stamp = static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
    auto previous = last.load();
    std::uint64_t next = 0;
    do
        next = std::max(stamp, previous + 1);
    while (!last.compare_exchange_weak(previous, next));
    return next;
}

std::string hex(std::uint64_t value, int digits)
{
    return juce::String::toHexString(static_cast<juce::int64>(value))
        .paddedLeft('0', digits)
        .getLastCharacters(digits)
        .toStdString();
}

Look readLook(const juce::File& file)
{
    const auto reading = OutsideFile::read(file, largestFileSize);
    switch (reading.problem)
    {
        case OutsideFile::Problem::none:
            break;
        case OutsideFile::Problem::missing:
            return {Look::Kind::gone, nullptr};
        case OutsideFile::Problem::tooLarge:
            return {Look::Kind::tooLarge, nullptr};
        default:
            return {Look::Kind::neverApplies, nullptr};
    }
    const auto text = Utf8Check::toText({reading.bytes.data(), reading.bytes.size()});
    if (!text)
        return {Look::Kind::neverApplies, nullptr};
    juce::StringArray lines;
    lines.addTokens(*text, "\n", "");
    if (lines.isEmpty() || lines[0] != juce::String(firstLine.data(), firstLine.size()))
        return {Look::Kind::neverApplies, nullptr};
    auto changes = std::make_shared<std::vector<FavouritesText::Change>>();
    for (int i = 1; i < lines.size(); ++i)
    {
        const auto& line = lines.getReference(i);
        const FavouritesText::Entries entries(line.substring(2));
        if ((line.startsWith("+ ") || line.startsWith("- ")) && entries.inOrder().size() == 1)
            changes->push_back({entries.inOrder().front(), line[0] == '+'});
    }
    return {Look::Kind::changes, std::move(changes)};
}

// What this process has read of the files beside each settings file, by id; an id whose file is
// not listed any more is forgotten at the next listing.
class ProcessWideLooks
{
public:
    static ProcessWideLooks& get()
    {
        static ProcessWideLooks looks;
        return looks;
    }

    std::optional<Look> find(const std::string& folder, const std::string& id, const FileStamp& stamp)
    {
        const std::lock_guard<std::mutex> hold(mutex);
        const auto& known = byFolder[folder];
        const auto found = known.find(id);
        if (found == known.end() || found->second.stamp != stamp)
            return std::nullopt;
        return found->second.look;
    }

    void keep(const std::string& folder, const std::string& id, const FileStamp& stamp, const Look& look)
    {
        const std::lock_guard<std::mutex> hold(mutex);
        byFolder[folder][id] = {stamp, look};
    }

    // Forgets the files removed by other processes, once they are many: removals of this
    // process forget their files at once.
    void keepOnly(const std::string& folder, const std::vector<Listed>& listing)
    {
        const std::lock_guard<std::mutex> hold(mutex);
        auto& known = byFolder[folder];
        if (known.size() <= 2 * listing.size() + 64)
            return;
        std::unordered_map<std::string, Known> kept;
        for (const auto& listed : listing)
            if (auto found = known.find(listed.id); found != known.end())
                kept.insert(std::move(*found));
        known = std::move(kept);
    }

    void forget(const std::string& folder, const std::string& id)
    {
        const std::lock_guard<std::mutex> hold(mutex);
        byFolder[folder].erase(id);
    }

private:
    struct Known
    {
        // What the file was when it was read: one replaced under its name (which may get the
        // same inode back at once) differs in its size or times.
        FileStamp stamp;
        Look look;
    };
    std::mutex mutex;
    std::unordered_map<std::string, std::unordered_map<std::string, Known>> byFolder;
};

std::string keyOf(const juce::File& settingsFile)
{
    return settingsFile.getFullPathName().toStdString();
}

// A new file's name: its stamp orders it after every file this process made before.
juce::File newFileBeside(const juce::File& settingsFile)
{
    const auto name = namePrefix(settingsFile) + hex(nextStamp(), stampDigits) + "-"
                      + hex(static_cast<std::uint64_t>(juce::Random::getSystemRandom().nextInt64()), randomDigits)
                      + std::string(extension);
    return settingsFile.getSiblingFile(juce::String::fromUTF8(name.data(), static_cast<int>(name.size())));
}
} // namespace

juce::Result leave(const juce::File& settingsFile, const std::vector<FavouritesText::Change>& changes)
{
    std::string header(firstLine);
    header += '\n';
    std::vector<std::string> texts{header};
    for (const auto& change : changes)
    {
        const auto line = std::string(change.favourite ? "+ " : "- ") + FavouritesText::lineOf(change.entry).toStdString() + "\n";
        if (static_cast<std::int64_t>(header.size() + line.size()) > largestFileSize)
            return juce::Result::fail("would hold a name longer than any preset's");
        if (static_cast<std::int64_t>(texts.back().size() + line.size()) > largestFileSize)
            texts.push_back(header);
        texts.back() += line;
    }
    // One click's files appear together or not at all: a store never applies a part of it.
    std::vector<FileReplacer::NewFile> files;
    for (const auto& text : texts)
        files.push_back({newFileBeside(settingsFile), text.data(), text.size()});
    return FileReplacer::createAll(files, FileReplacer::NameUse::unique);
}

std::optional<std::vector<Listed>> list(const juce::File& settingsFile)
{
    std::vector<Listed> listing;
    {
        const OpenFolder folder(settingsFile.getParentDirectory());
        if (folder.handle == nullptr)
            return std::nullopt;
        const auto prefix = namePrefix(settingsFile);
        while (const auto* entry = ::readdir(folder.handle))
            if (const auto id = idIn(entry->d_name, prefix))
                listing.push_back({std::string(*id), stampOf(*id)});
    }
    // The stamp leads the id.
    std::sort(listing.begin(), listing.end(), [](const Listed& a, const Listed& b) { return a.id < b.id; });
    ProcessWideLooks::get().keepOnly(keyOf(settingsFile), listing);
    return listing;
}

Look look(const juce::File& settingsFile, const Listed& listed)
{
    auto& looks = ProcessWideLooks::get();
    const auto key = keyOf(settingsFile);
    const auto file = fileOf(settingsFile, listed.id);
    // Taken before the read: a file replaced in between is read again next time.
    struct stat info {};
    if (::stat(file.getFullPathName().toRawUTF8(), &info) != 0)
        return readLook(file);
    const auto stamp = FileStamp::of(info);
    if (auto known = looks.find(key, listed.id, stamp))
        return *known;
    auto seen = readLook(file);
    if (seen.kind != Look::Kind::gone)
        looks.keep(key, listed.id, stamp, seen);
    return seen;
}

bool remove(const juce::File& settingsFile, const std::string& id)
{
    if (::unlink(fileOf(settingsFile, id).getFullPathName().toRawUTF8()) != 0 && errno != ENOENT)
        return false;
    ProcessWideLooks::get().forget(keyOf(settingsFile), id);
    return true;
}

bool isId(std::string_view text)
{
    return text.size() == idLength && text[stampDigits] == '-' && isHexDigits(text.substr(0, stampDigits))
           && isHexDigits(text.substr(stampDigits + 1));
}

juce::File fileOf(const juce::File& settingsFile, const std::string& id)
{
    const auto name = namePrefix(settingsFile) + id + std::string(extension);
    return settingsFile.getSiblingFile(juce::String::fromUTF8(name.data(), static_cast<int>(name.size())));
}
} // namespace FavouritesEditFiles
