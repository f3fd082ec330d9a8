#include "FavouritesEditFiles.h"

#include "files/FileReplacer.h"
#include "files/OpenFolder.h"
#include "files/OutsideFile.h"
#include "files/Utf8Check.h"
#include "SettingsFileFormat.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>

#include <unistd.h>

namespace FavouritesEditFiles
{
namespace
{
constexpr const char* firstLine = "ZEFRIN favourite changes 1";
constexpr const char* extension = ".stars";
constexpr int stampDigits = 16;
constexpr int randomDigits = 8;

// "." + the settings file's name + ".", then the stamp and the random part.
juce::String namePrefix(const juce::File& settingsFile)
{
    return "." + settingsFile.getFileName() + ".";
}

bool isHexDigits(const juce::String& text)
{
    return text.containsOnly("0123456789abcdef");
}

bool isEditFileName(const juce::String& name, const juce::String& prefix)
{
    if (!name.startsWith(prefix) || !name.endsWith(extension))
        return false;
    const auto middle = name.substring(prefix.length(), name.length() - juce::String(extension).length());
    return middle.length() == stampDigits + 1 + randomDigits && middle[stampDigits] == '-'
           && isHexDigits(middle.substring(0, stampDigits)) && isHexDigits(middle.substring(stampDigits + 1));
}

// Nanoseconds of the wall clock, which every process shares; later in this process than any
// stamp before, however close the calls.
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

juce::String hex(std::uint64_t value, int digits)
{
    return juce::String::toHexString(static_cast<juce::int64>(value)).paddedLeft('0', digits).getLastCharacters(digits);
}

std::optional<std::vector<FavouritesText::Change>> changesIn(const juce::File& file)
{
    const auto reading = OutsideFile::read(file, SettingsFileFormat::largestContentSize);
    if (reading.problem != OutsideFile::Problem::none)
        return std::nullopt;
    const auto text = Utf8Check::toText({reading.bytes.data(), reading.bytes.size()});
    if (!text)
        return std::nullopt;
    juce::StringArray lines;
    lines.addTokens(*text, "\n", "");
    if (lines.isEmpty() || lines[0] != firstLine)
        return std::nullopt;
    std::vector<FavouritesText::Change> changes;
    for (int i = 1; i < lines.size(); ++i)
    {
        const auto& line = lines.getReference(i);
        const FavouritesText::Entries entries(line.substring(2));
        if ((line.startsWith("+ ") || line.startsWith("- ")) && entries.inOrder().size() == 1)
            changes.push_back({entries.inOrder().front(), line[0] == '+'});
    }
    return changes;
}
} // namespace

juce::Result leave(const juce::File& settingsFile, const std::vector<FavouritesText::Change>& changes)
{
    juce::MemoryOutputStream text;
    text << firstLine << "\n";
    for (const auto& change : changes)
        text << (change.favourite ? "+ " : "- ") << FavouritesText::lineOf(change.entry) << "\n";
    const auto name = namePrefix(settingsFile) + hex(nextStamp(), stampDigits) + "-"
                      + hex(static_cast<std::uint64_t>(juce::Random::getSystemRandom().nextInt64()), randomDigits)
                      + extension;
    return FileReplacer::create(settingsFile.getSiblingFile(name), text.getData(), text.getDataSize());
}

std::optional<Pending> read(const juce::File& settingsFile)
{
    const auto folder = settingsFile.getParentDirectory();
    std::vector<juce::String> names;
    {
        const OpenFolder listing(folder);
        if (listing.handle == nullptr)
            return std::nullopt;
        const auto prefix = namePrefix(settingsFile);
        while (const auto* entry = ::readdir(listing.handle))
            if (const auto name = juce::String::fromUTF8(entry->d_name); isEditFileName(name, prefix))
                names.push_back(name);
    }
    // The stamp leads the name.
    std::sort(names.begin(), names.end());
    Pending pending;
    for (const auto& name : names)
    {
        const auto file = folder.getChildFile(name);
        // Another instance may have applied and removed it since the listing.
        if (auto changes = changesIn(file))
        {
            pending.changes.insert(pending.changes.end(), changes->begin(), changes->end());
            pending.files.push_back(file);
        }
    }
    return pending;
}

void remove(const Pending& pending)
{
    for (const auto& file : pending.files)
        ::unlink(file.getFullPathName().toRawUTF8());
}
} // namespace FavouritesEditFiles
