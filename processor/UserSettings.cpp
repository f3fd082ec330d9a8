#include "UserSettings.h"

#include "files/FileReplacer.h"
#include "files/OutsideFile.h"
#include "SettingsFileFormat.h"

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

const char* const UserSettings::favouritesKey = "Favourites";
const char* const UserSettings::unreadableSuffix = ".unreadable";

namespace
{
// Instances in other processes change the file too: each holds this lock on the file's folder
// from its read to its write. A folder, not the file: the write replaces the file.
class FolderLock
{
public:
    explicit FolderLock(const juce::File& folder)
        : descriptor(::open(folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        // Another instance holds it for the few milliseconds of a write; one that holds it for
        // longer has stopped, and a change is better refused than the editor frozen.
        constexpr int attempts = 200;
        for (int attempt = 0; descriptor >= 0 && attempt < attempts; ++attempt)
        {
            if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            {
                held = true;
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~FolderLock()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool isHeld() const { return held; }

private:
    const int descriptor;
    bool held = false;
};

// The path as the user would type it.
juce::String shownPath(const juce::File& file)
{
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    return file.isAChildOf(home) ? "~/" + file.getRelativePathFrom(home) : file.getFullPathName();
}

FavouritesStoring notStored(const juce::String& reason)
{
    return {false, {}, "Favourite not saved: " + reason};
}

juce::String favouritesIn(const SettingsFileFormat::Values& values)
{
    // The framework keeps the last of equal keys.
    juce::String favourites;
    for (const auto& [key, value] : values)
        if (key == UserSettings::favouritesKey)
            favourites = value;
    return favourites;
}

void setFavourites(SettingsFileFormat::Values& values, const juce::String& text)
{
    bool present = false;
    for (auto& [key, value] : values)
        if (key == UserSettings::favouritesKey)
        {
            value = text;
            present = true;
        }
    if (!present)
        values.emplace_back(UserSettings::favouritesKey, text);
}

struct SettingsReading
{
    SettingsFileFormat::Values values;
    OutsideFile::Problem problem = OutsideFile::Problem::none;
};

SettingsReading readValues(const juce::File& file)
{
    auto reading = OutsideFile::read(file, SettingsFileFormat::largestFileSize);
    if (reading.problem != OutsideFile::Problem::none)
        return {{}, reading.problem};
    auto values = SettingsFileFormat::read(reading.bytes);
    if (!values)
        return {{}, OutsideFile::Problem::damaged};
    return {std::move(*values), OutsideFile::Problem::none};
}
} // namespace

UserSettings::UserSettings() : UserSettings(defaultLocation()) {}

UserSettings::UserSettings(const juce::File& settingsFile) : file(settingsFile) {}

juce::File UserSettings::defaultLocation()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
        .getChildFile("ZEFRIN")
        .getChildFile("ZEFRIN Chorus.settings");
}

FavouritesStoring UserSettings::storeFavourites(const FavouritesText::Edit& edit)
{
    const auto folder = file.getParentDirectory();
    // Another instance may make the folder at the same moment.
    if (file == juce::File() || (folder.createDirectory().failed() && !folder.isDirectory()))
        return notStored("the settings folder " + shownPath(folder) + " cannot be made.");
    const FolderLock lock(folder);
    if (!lock.isHeld())
        return notStored("the settings file " + shownPath(file) + " is kept busy by another program.");

    using OutsideFile::Problem;
    auto reading = readValues(file);
    const bool damaged = reading.problem == Problem::damaged || reading.problem == Problem::tooLarge;
    if (reading.problem != Problem::none && reading.problem != Problem::missing && reading.problem != Problem::empty
        && !damaged)
        return notStored("the settings file " + shownPath(file) + " cannot be read.");

    const auto favourites = edit.applyTo(favouritesIn(reading.values));
    setFavourites(reading.values, favourites);
    const auto bytes = SettingsFileFormat::write(reading.values);
    if (!bytes)
        return notStored("there are more favourites than the settings file can hold.");

    juce::String notice;
    if (damaged)
    {
        // Moved aside only when a new one can take its place.
        if (const auto refusal = FileReplacer::refusalFor(file))
            return notStored("the settings file " + shownPath(file) + " cannot be read, and " + *refusal + ".");
        const auto aside = FileReplacer::moveAside(file, unreadableSuffix);
        if (!aside)
            return notStored("the settings file " + shownPath(file) + " cannot be read, nor moved aside.");
        notice = "The settings file could not be read. It is kept as " + shownPath(*aside)
                 + "; your favourites are kept in a new one from now on.";
    }
    if (const auto written = FileReplacer::replace(file, *bytes); written.failed())
        return {false, {},
                (notice.isEmpty() ? juce::String() : notice + "\n") + "Favourite not saved: the settings file "
                    + shownPath(file) + " " + written.getErrorMessage() + "."};
    return {true, favourites, notice};
}

std::optional<juce::String> UserSettings::loadFavourites() const
{
    const auto reading = readValues(file);
    if (reading.problem != OutsideFile::Problem::none)
        return std::nullopt;
    return favouritesIn(reading.values);
}

juce::String UserSettings::readFavourites() const
{
    return loadFavourites().value_or(juce::String());
}
