#include "UserSettings.h"

#include "FavouritesEditFiles.h"
#include "files/FileReplacer.h"
#include "files/OutsideFile.h"
#include "files/UserFolders.h"
#include "SettingsFileFormat.h"
#include "SettingsFolderLock.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

const char* const UserSettings::favouritesKey = "Favourites";
const char* const UserSettings::unreadableSuffix = ".unreadable";

namespace
{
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
    const auto folder = UserFolders::find(juce::File::userApplicationDataDirectory);
    if (folder == juce::File())
        return {};
    return folder.getChildFile("ZEFRIN")
        .getChildFile("ZEFRIN Chorus.settings");
}

struct UserSettings::Reading
{
    SettingsFileFormat::Values values;
    // The content cannot be used: a new file takes its place.
    bool damaged = false;
    // Why the file cannot be changed for now; none when it can.
    std::optional<juce::String> refusal;
};

UserSettings::Reading UserSettings::readForChange() const
{
    using OutsideFile::Problem;
    auto reading = readValues(file);
    switch (reading.problem)
    {
        case Problem::none:
        case Problem::missing:
        case Problem::empty:
            return {std::move(reading.values), false, std::nullopt};
        case Problem::damaged:
        case Problem::tooLarge:
            return {{}, true, std::nullopt};
        case Problem::notAFile:
        case Problem::unreadable:
            break;
    }
    return {{}, false, "the settings file " + shownPath(file) + " cannot be read."};
}

FavouritesStoring UserSettings::storeFavourites(const FavouritesText::Edit& edit, LockWait wait)
{
    if (file == juce::File())
        return notStored(UserFolders::problem().value_or("there is no settings folder") + ".");
    using State = SettingsFolderLock::State;
    const auto folder = file.getParentDirectory();
    // Another instance may make the folder at the same moment.
    if (folder.createDirectory().failed() && !folder.isDirectory())
        return notStored("the settings folder " + shownPath(folder) + " cannot be made.");
    // Another instance holds it for the few milliseconds of a write; the editor and an instance
    // going away do not wait for it.
    const SettingsFolderLock lock(folder, wait == LockWait::briefly ? 200 : 1);
    if (lock.getState() == State::busy && wait == LockWait::leaveEditFile)
        return leaveForLater(edit);
    if (lock.getState() == State::busy && wait == LockWait::none)
        return {false, {}, {}, true};
    // Where not even the lock file can be made nothing else can be written: the refusals below
    // say why in the words of the file.
    const bool nothingWritable = lock.getState() == State::cannotOpen && !FileReplacer::isWritableFolder(folder);
    if (lock.getState() != State::held && !nothingWritable)
        return notStored("the settings folder " + shownPath(folder) + " " + lock.whyNotHeld() + ".");

    const auto pending = FavouritesEditFiles::read(file);
    if (!pending)
        return notStored("the settings folder " + shownPath(folder) + " cannot be opened ("
                         + juce::String(std::strerror(errno)).toLowerCase() + ").");
    auto reading = readForChange();
    if (reading.refusal)
        return notStored(*reading.refusal);
    if (edit.isEmpty() && pending->files.empty())
        return {true, reading.damaged ? edit.applyToHeld() : favouritesIn(reading.values), {}};

    // The changes left beside the file were made before this one.
    auto changes = pending->changes;
    changes.insert(changes.end(), edit.getChanges().begin(), edit.getChanges().end());
    const auto whole = edit.withChanges(std::move(changes));
    // What this instance last read stands in for what can no longer be read.
    const auto favourites = reading.damaged ? whole.applyToHeld() : whole.applyTo(favouritesIn(reading.values));
    setFavourites(reading.values, favourites);
    const auto bytes = SettingsFileFormat::write(reading.values);
    if (!bytes)
        return notStored("there are more favourites than the settings file can hold.");
    auto storing = reading.damaged ? replaceDamaged(*bytes, favourites) : write(*bytes, favourites);
    if (storing.stored)
        FavouritesEditFiles::remove(*pending);
    return storing;
}

FavouritesStoring UserSettings::leaveForLater(const FavouritesText::Edit& edit)
{
    if (edit.isEmpty())
        return {false, {}, {}, true};
    const auto folder = file.getParentDirectory();
    if (const auto left = FavouritesEditFiles::leave(file, edit.getChanges()); left.failed())
        return notStored("the settings folder " + shownPath(folder)
                         + " is in use by another instance of the plug-in or another program, and the file that"
                           " would keep the change until then "
                         + left.getErrorMessage() + ".");
    // Shown as the next store will make it.
    const auto reading = readValues(file);
    const bool readable = reading.problem == OutsideFile::Problem::none || reading.problem == OutsideFile::Problem::missing
                          || reading.problem == OutsideFile::Problem::empty;
    const auto pending = FavouritesEditFiles::read(file);
    const auto shown = edit.withChanges(pending ? pending->changes : edit.getChanges());
    return {true, readable ? shown.applyTo(favouritesIn(reading.values)) : shown.applyToHeld(), {}, true};
}

FavouritesStoring UserSettings::write(const juce::MemoryBlock& bytes, const juce::String& favourites)
{
    if (const auto written = FileReplacer::replace(file, bytes); written.failed())
        return notStored("the settings file " + shownPath(file) + " " + written.getErrorMessage() + ".");
    return {true, favourites, {}};
}

FavouritesStoring UserSettings::replaceDamaged(const juce::MemoryBlock& bytes, const juce::String& favourites)
{
    const auto cannotBeRead = "the settings file " + shownPath(file) + " cannot be read";
    if (const auto refusal = FileReplacer::refusalFor(file))
        return notStored(cannotBeRead + ", and " + *refusal + ".");
    const auto aside = FileReplacer::keepAside(file, unreadableSuffix);
    if (!aside)
        return notStored(cannotBeRead + ", nor kept aside under another name. Move it out of "
                         + shownPath(file.getParentDirectory()) + " and a new one is started.");
    auto storing = write(bytes, favourites);
    if (!storing.stored)
    {
        // The damaged file stays where it was, under its own name only.
        ::unlink(aside->getFullPathName().toRawUTF8());
        return storing;
    }
    storing.message = "The settings file could not be read. It is kept as " + shownPath(*aside)
                      + "; your favourites are kept in a new one from now on.";
    return storing;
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

std::optional<juce::String> UserSettings::loadFavouritesWithWaitingChanges() const
{
    const auto reading = readValues(file);
    const auto pending = FavouritesEditFiles::read(file);
    const bool waiting = pending && !pending->changes.empty();
    const bool noFile = reading.problem == OutsideFile::Problem::missing || reading.problem == OutsideFile::Problem::empty;
    if (reading.problem != OutsideFile::Problem::none && !(waiting && noFile))
        return std::nullopt;
    const auto favourites = favouritesIn(reading.values);
    return waiting ? FavouritesText::Edit({}, pending->changes).applyTo(favourites) : favourites;
}
