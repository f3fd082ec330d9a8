#include "UserSettings.h"

#include "FavouritesEditFiles.h"
#include "files/FileReplacer.h"
#include "files/OutsideFile.h"
#include "files/UserFolders.h"
#include "SettingsFileFormat.h"
#include "SettingsFolderLock.h"
#include "WaitingFavouriteChanges.h"

#include <algorithm>
#include <bit>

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
    const auto home = UserFolders::find(juce::File::userHomeDirectory);
    return home != juce::File() && file.isAChildOf(home) ? "~/" + file.getRelativePathFrom(home) : file.getFullPathName();
}

FavouritesStoring notStored(const juce::String& reason)
{
    return {false, {}, "Favourite not saved: " + reason};
}

juce::String favouritesIn(const SettingsFileFormat::Values& values)
{
    const auto* favourites = SettingsFileFormat::valueOf(values, UserSettings::favouritesKey);
    return favourites != nullptr ? *favourites : juce::String();
}

void setFavourites(SettingsFileFormat::Values& values, const juce::String& text)
{
    SettingsFileFormat::setValue(values, UserSettings::favouritesKey, text);
}

} // namespace

// Of a whole file, so that it has a name the class may hold.
struct SettingsReading
{
    SettingsFileFormat::Values values;
    OutsideFile::Problem problem = OutsideFile::Problem::none;
    std::int64_t modifiedNanoseconds = 0;
};

namespace
{
SettingsReading readValues(const juce::File& file)
{
    auto reading = OutsideFile::read(file, SettingsFileFormat::largestFileSize);
    if (reading.problem != OutsideFile::Problem::none)
        return {{}, reading.problem, 0};
    auto values = SettingsFileFormat::read(reading.bytes);
    if (!values)
        return {{}, OutsideFile::Problem::damaged, 0};
    return {std::move(*values), OutsideFile::Problem::none, reading.stamp.modifiedNanoseconds};
}

// The changes waiting beside the file as the next store takes them: a writer that keeps no
// record (an earlier version) wrote the favourites when the record does not describe them, and
// what was left before that write is older than its change.
WaitingFavouriteChanges waitingBeside(const juce::File& file, const std::vector<FavouritesEditFiles::Listed>& listing,
                                      const SettingsReading& reading,
                                      const std::optional<AppliedFavouriteChanges>& record)
{
    const bool writtenWithoutRecord = reading.problem == OutsideFile::Problem::none
                                      && (!record || !record->wasWrittenWith(favouritesIn(reading.values)));
    const auto supersededBefore = writtenWithoutRecord ? static_cast<std::uint64_t>(std::max<std::int64_t>(reading.modifiedNanoseconds, 0)) : 0u;
    return WaitingFavouriteChanges::find(file, listing, record, supersededBefore);
}

juce::String countOf(std::size_t count, const char* one, const char* many)
{
    return count == 1 ? juce::String(one) : juce::String(static_cast<juce::int64>(count)) + " " + many;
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
    SettingsReading file;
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
            return {std::move(reading), false, std::nullopt};
        case Problem::damaged:
        case Problem::tooLarge:
            return {std::move(reading), true, std::nullopt};
        case Problem::notAFile:
        case Problem::unreadable:
            break;
    }
    return {{}, false, "the settings file " + shownPath(file) + " cannot be read."};
}

FavouritesStoring UserSettings::storeFavourites(const FavouritesText::Edit& edit, LockWait wait,
                                               const WhenWritten& whenWritten)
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
    const auto listing = FavouritesEditFiles::list(file);
    const auto whyNotListed = listing ? juce::String() : juce::String(std::strerror(errno)).toLowerCase();
    // A click runs on the message thread: many changes waiting there are the lock waiter's to
    // store, off it, and the click joins them.
    if (wait == LockWait::leaveEditFile && listing && listing->size() > largestStoreOfAClick)
        return leaveForLater(edit);

    auto reading = readForChange();
    if (reading.refusal)
        return notStored(*reading.refusal);
    if (!listing)
        return notStored("the settings folder " + shownPath(folder) + " cannot be opened (" + whyNotListed + ").");
    const auto record = reading.damaged ? std::nullopt : AppliedFavouriteChanges::in(reading.file.values);
    const auto waiting = waitingBeside(file, *listing, reading.file, record);
    if (edit.isEmpty() && waiting.isEmpty())
        return {true, reading.damaged ? edit.applyToHeld() : favouritesIn(reading.file.values), {}};
    return applyWaiting(edit, std::move(reading), record, waiting, whenWritten);
}

FavouritesStoring UserSettings::applyWaiting(const FavouritesText::Edit& edit, Reading reading,
                                             const std::optional<AppliedFavouriteChanges>& record,
                                             const WaitingFavouriteChanges& waiting, const WhenWritten& whenWritten)
{
    juce::String told;
    // A file the record holds was applied: it is only removed, and its entry goes with it.
    auto kept = record.value_or(AppliedFavouriteChanges(juce::String()));
    for (const auto& id : waiting.recordedAndGone)
        kept.drop(id);
    std::vector<std::string> cannotBeRemoved;
    for (const auto& id : waiting.recordedAndPresent)
        if (FavouritesEditFiles::remove(file, id))
            kept.drop(id);
        else if (!kept.toldOf(id))
            cannotBeRemoved.push_back(id);

    auto& values = reading.file.values;
    const auto favouritesBefore = favouritesIn(values);
    // Every batch the store looks at is recorded, applied or not.
    std::vector<std::string> handled;
    for (const auto& batch : waiting.toApply)
        handled.push_back(batch.id);
    handled.insert(handled.end(), waiting.tooLarge.begin(), waiting.tooLarge.end());
    handled.insert(handled.end(), waiting.superseded.begin(), waiting.superseded.end());
    for (const auto& id : handled)
        kept.add(id);
    for (const auto& id : cannotBeRemoved)
        kept.tell(id);

    // The changes left beside the file were made before this one. Where they would not fit in the
    // file, the oldest that fit are applied and the others skipped.
    const auto favouritesAfter = [&](std::size_t batches) {
        auto changes = waiting.changesOf(batches);
        changes.insert(changes.end(), edit.getChanges().begin(), edit.getChanges().end());
        const auto whole = edit.withChanges(std::move(changes));
        // What this instance last read stands in for what can no longer be read.
        return reading.damaged ? whole.applyToHeld() : whole.applyTo(favouritesBefore);
    };
    const auto fits = [&](const juce::String& favourites) {
        auto withThem = values;
        setFavourites(withThem, favourites);
        kept.writeInto(withThem);
        return SettingsFileFormat::contentSizeOf(withThem) <= SettingsFileFormat::largestContentSize;
    };
    auto applied = waiting.toApply.size();
    auto favourites = favouritesAfter(applied);
    if (!fits(favourites))
    {
        // The most that fit, assuming each batch adds to the text.
        std::size_t fitting = 0;
        for (auto step = std::bit_floor(std::max<std::size_t>(applied, 1)); step > 0; step /= 2)
            if (fitting + step < applied && fits(favouritesAfter(fitting + step)))
                fitting += step;
        applied = fitting;
        favourites = favouritesAfter(applied);
    }
    const auto skipped = waiting.tooLarge.size() + (waiting.toApply.size() - applied);
    if (skipped > 0)
        told = joinedMessages(told, countOf(skipped, "A star change", "star changes") + " left beside the settings file "
                                        + (skipped == 1 ? "was" : "were") + " skipped: there is more than the settings file can hold.");
    if (!waiting.superseded.empty())
        told = joinedMessages(told, countOf(waiting.superseded.size(), "A star change", "star changes")
                                        + " made before an earlier version of the plug-in changed the favourites "
                                        + (waiting.superseded.size() == 1 ? "was" : "were") + " not applied.");

    setFavourites(values, favourites);
    auto withRecord = kept.withFavourites(favourites);
    withRecord.writeInto(values);
    const auto bytes = SettingsFileFormat::write(values);
    if (!bytes)
        return notStored("there are more favourites than the settings file can hold.");
    auto storing = reading.damaged ? replaceDamaged(*bytes, favourites) : write(*bytes, favourites);
    if (!storing.stored)
        return storing;
    storing.message = joinedMessages(storing.message, told);
    if (whenWritten)
    {
        whenWritten(storing);
        storing = {};
    }

    // Recorded: a removal that fails now never applies them again.
    for (const auto& id : handled)
        if (!FavouritesEditFiles::remove(file, id))
            cannotBeRemoved.push_back(id);
    if (!cannotBeRemoved.empty())
    {
        storing.message = joinedMessages(
            storing.message,
            "The star changes kept in " + shownPath(FavouritesEditFiles::fileOf(file, cannotBeRemoved.front()))
                + (cannotBeRemoved.size() > 1 ? " and " + countOf(cannotBeRemoved.size() - 1, "one other file", "other files") : juce::String())
                + " cannot be removed; they are in your favourites and are never applied again.");
        // Told once, in whichever instance stores next too.
        for (const auto& id : cannotBeRemoved)
            withRecord.tell(id);
        withRecord.writeInto(values);
        if (const auto again = SettingsFileFormat::write(values))
            FileReplacer::replace(file, *again);
    }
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
    // What this instance knows with its own change last: a click never reads the other waiting
    // changes, however many there are, and never shows itself undone.
    return {true, edit.applyToHeld(), {}, true};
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
    const auto listing = FavouritesEditFiles::list(file);
    auto changes = std::vector<FavouritesText::Change>();
    if (listing)
    {
        const auto waiting = waitingBeside(file, *listing, reading, AppliedFavouriteChanges::in(reading.values));
        changes = waiting.changesOf(waiting.toApply.size());
    }
    const bool noFile = reading.problem == OutsideFile::Problem::missing || reading.problem == OutsideFile::Problem::empty;
    if (reading.problem != OutsideFile::Problem::none && !(!changes.empty() && noFile))
        return std::nullopt;
    const auto favourites = favouritesIn(reading.values);
    return changes.empty() ? favourites : FavouritesText::Edit({}, changes).applyTo(favourites);
}
