#include "UserSettings.h"

#include "FavouritesEditFiles.h"
#include "files/FileReplacer.h"
#include "files/OutsideFile.h"
#include "files/UserFolders.h"
#include "SettingsFileFormat.h"
#include "SettingsFolderLock.h"
#include "WaitingFavouriteChanges.h"

#include <algorithm>
#include <limits>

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
// what was left before that write is older than its change. A store takes on a bounded batch, a
// read of the favourites all of them.
WaitingFavouriteChanges waitingBeside(const juce::File& file, const std::vector<FavouritesEditFiles::Listed>& listing,
                                      const SettingsReading& reading,
                                      const std::optional<AppliedFavouriteChanges>& record,
                                      std::size_t largestBatch = std::numeric_limits<std::size_t>::max(),
                                      const std::function<bool()>& stopRequested = {})
{
    const bool writtenWithoutRecord = reading.problem == OutsideFile::Problem::none
                                      && (!record || !record->wasWrittenWith(favouritesIn(reading.values)));
    const auto supersededBefore = writtenWithoutRecord ? static_cast<std::uint64_t>(std::max<std::int64_t>(reading.modifiedNanoseconds, 0)) : 0u;
    return WaitingFavouriteChanges::find(file, listing, record, supersededBefore, largestBatch, stopRequested);
}

// The largest count up to most that fits, for a test that holds up to some count and not beyond;
// 0 when none does.
std::size_t largestFitting(std::size_t most, const std::function<bool(std::size_t)>& fitsCount)
{
    if (fitsCount(most))
        return most;
    std::size_t fitting = 0;
    for (auto beyond = most; beyond - fitting > 1;)
    {
        const auto middle = fitting + (beyond - fitting) / 2;
        (fitsCount(middle) ? fitting : beyond) = middle;
    }
    return fitting;
}

// Why a click is left for later although the lock is free.
const char* const tooManyWaiting = "more star changes wait beside the settings file than can be stored at once";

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
                                               const InBackground& background)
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
        return leaveForLater(edit, "the settings folder " + shownPath(folder)
                                       + " is in use by another instance of the plug-in or another program");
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
        return leaveForLater(edit, tooManyWaiting);

    auto reading = readForChange();
    if (reading.refusal)
        return notStored(*reading.refusal);
    if (!listing)
        return notStored("the settings folder " + shownPath(folder) + " cannot be opened (" + whyNotListed + ").");
    const auto sequence = ++readsForChange;
    const auto record = reading.damaged ? std::nullopt : AppliedFavouriteChanges::in(reading.file.values);
    const auto waiting = waitingBeside(file, *listing, reading.file, record, largestBatchOfAStore,
                                       background.stopRequested);
    if (waiting.stopped)
        return {false, {}, {}, true};
    if (edit.isEmpty() && waiting.isEmpty())
        return {true, reading.damaged ? edit.applyToHeld() : favouritesIn(reading.file.values), {}, false, sequence};
    return applyWaiting(edit, std::move(reading), record, waiting, background, sequence);
}

FavouritesStoring UserSettings::applyWaiting(const FavouritesText::Edit& edit, Reading reading,
                                             const std::optional<AppliedFavouriteChanges>& record,
                                             const WaitingFavouriteChanges& waiting, const InBackground& background,
                                             std::uint64_t sequence)
{
    const auto stopRequested = [&background] { return background.stopRequested && background.stopRequested(); };
    const FavouritesStoring stopped{false, {}, {}, true};
    // A file the record holds was applied: it is only removed, and its entry goes with it.
    auto kept = record.value_or(AppliedFavouriteChanges(juce::String()));
    for (const auto& id : waiting.recordedAndGone)
        kept.drop(id);
    std::vector<std::string> cannotBeRemoved;
    for (const auto& id : waiting.recordedAndPresent)
    {
        if (stopRequested())
            return stopped;
        if (FavouritesEditFiles::remove(file, id))
            kept.drop(id);
        else if (!kept.toldOf(id))
            cannotBeRemoved.push_back(id);
    }
    for (const auto& id : cannotBeRemoved)
        kept.tell(id);

    auto& values = reading.file.values;
    const auto favouritesBefore = favouritesIn(values);
    const auto& files = waiting.toTakeOn;
    // The changes left beside the file were made before this one.
    const auto favouritesAfter = [&](std::size_t takenOn, std::size_t applied, bool withEdit) {
        auto changes = waiting.changesOf(takenOn, applied);
        if (withEdit)
            changes.insert(changes.end(), edit.getChanges().begin(), edit.getChanges().end());
        const auto whole = edit.withChanges(std::move(changes));
        // What this instance last read stands in for what can no longer be read.
        return reading.damaged ? whole.applyToHeld() : whole.applyTo(favouritesBefore);
    };
    // Every file the store takes on is recorded, applied or not.
    const auto recordOf = [&](std::size_t takenOn, const juce::String& favourites) {
        auto withThem = kept.withFavourites(favourites);
        for (std::size_t i = 0; i < takenOn; ++i)
            withThem.add(files[i].id);
        return withThem;
    };
    const auto fits = [&](std::size_t takenOn, const juce::String& favourites) {
        auto withThem = values;
        setFavourites(withThem, favourites);
        recordOf(takenOn, favourites).writeInto(withThem);
        return SettingsFileFormat::contentSizeOf(withThem) <= SettingsFileFormat::largestContentSize;
    };
    // The record of the files taken on fits beside the favourites as they are; the others wait
    // for the next store, and so does this edit, after them.
    const auto asTheyAre = favouritesAfter(0, 0, false);
    const auto takenOn = largestFitting(files.size(), [&](std::size_t count) { return fits(count, asTheyAre); });
    const bool takesAll = takenOn == files.size() && !waiting.moreWaiting;
    // Where the changes would not fit in the file, the oldest that fit are applied and the others
    // skipped (each adds to the text, as far as the search goes).
    const auto toApply = waiting.toApplyAmong(takenOn);
    auto applied = toApply;
    auto favourites = favouritesAfter(takenOn, applied, takesAll);
    if (!fits(takenOn, favourites))
    {
        applied = largestFitting(toApply, [&](std::size_t count) { return fits(takenOn, favouritesAfter(takenOn, count, takesAll)); });
        favourites = favouritesAfter(takenOn, applied, takesAll);
    }

    using Fate = WaitingFavouriteChanges::Batch::Fate;
    const auto countTakenOn = [&](Fate fate) {
        return static_cast<std::size_t>(std::count_if(files.begin(), files.begin() + static_cast<std::ptrdiff_t>(takenOn),
                                                      [fate](const auto& batch) { return batch.fate == fate; }));
    };
    juce::String told;
    const auto skipped = [&told](std::size_t count, const juce::String& why) {
        if (count > 0)
            told = joinedMessages(told, countOf(count, "A star change", "star changes") + " left beside the settings file "
                                            + (count == 1 ? "was" : "were") + " " + why);
    };
    skipped(countTakenOn(Fate::tooLarge), "skipped as larger than a click leaves.");
    skipped(toApply - applied, "skipped: there is more than the settings file can hold.");
    if (takenOn == 0 && !files.empty())
        told = joinedMessages(told, "Star changes left beside the settings file wait: there is more than the settings file can hold.");
    skipped(countTakenOn(Fate::superseded),
            "not applied: the favourites were changed since by a program that keeps no record of such changes.");

    setFavourites(values, favourites);
    auto withRecord = recordOf(takenOn, favourites);
    withRecord.writeInto(values);
    const auto bytes = SettingsFileFormat::write(values);
    if (!bytes)
        return notStored("there are more favourites than the settings file can hold.");
    auto storing = reading.damaged ? replaceDamaged(*bytes, favourites) : write(*bytes, favourites);
    if (!storing.stored)
        return storing;
    storing.message = joinedMessages(storing.message, told);
    storing.sequence = sequence;
    // Nothing taken on (the favourites fill the file) is no progress to make again at once.
    storing.moreWaiting = !takesAll && takenOn > 0;
    if (!takesAll && !edit.isEmpty())
    {
        // Left once the file holds what was taken on, so that it is said to be unsaved only when
        // it is.
        if (const auto left = leaveForLater(edit, tooManyWaiting); !left.stored)
        {
            storing.message = joinedMessages(storing.message, left.message);
        }
        else
        {
            // Shown as made, on top of what is stored so far, as a click left for later is.
            storing.favourites = edit.applyTo(favourites);
            storing.waiting = true;
        }
    }
    if (background.whenWritten)
    {
        background.whenWritten(storing);
        storing = {false, {}, {}, false, 0, storing.moreWaiting};
    }

    // Recorded: a removal that fails now never applies them again, and one left undone is the
    // next store's.
    bool allApplied = cannotBeRemoved.empty();
    for (std::size_t i = 0, appliedSeen = 0; i < takenOn; ++i)
    {
        // The first files to apply were applied, as many as the file could hold.
        const bool appliedHere = files[i].fate == Fate::apply && appliedSeen++ < applied;
        if (stopRequested())
            break;
        if (!FavouritesEditFiles::remove(file, files[i].id))
        {
            cannotBeRemoved.push_back(files[i].id);
            allApplied = allApplied && appliedHere;
        }
    }
    if (!cannotBeRemoved.empty())
    {
        storing.message = joinedMessages(
            storing.message,
            "The star changes kept in " + shownPath(FavouritesEditFiles::fileOf(file, cannotBeRemoved.front()))
                + (cannotBeRemoved.size() > 1 ? " and " + countOf(cannotBeRemoved.size() - 1, "one other file", "other files") : juce::String())
                + " cannot be removed; they are " + (allApplied ? "in your favourites and are " : "") + "never applied again.");
        // Told once, in whichever instance stores next too.
        for (const auto& id : cannotBeRemoved)
            withRecord.tell(id);
        withRecord.writeInto(values);
        if (const auto again = SettingsFileFormat::write(values))
            FileReplacer::replace(file, *again);
    }
    return storing;
}

FavouritesStoring UserSettings::leaveForLater(const FavouritesText::Edit& edit, const juce::String& why)
{
    if (edit.isEmpty())
        return {false, {}, {}, true};
    if (const auto left = FavouritesEditFiles::leave(file, edit.getChanges()); left.failed())
        return notStored(why + ", and the file that would keep the change until then " + left.getErrorMessage() + ".");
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
        changes = waiting.changesOf(waiting.toTakeOn.size(), waiting.toTakeOn.size());
    }
    const bool noFile = reading.problem == OutsideFile::Problem::missing || reading.problem == OutsideFile::Problem::empty;
    if (reading.problem != OutsideFile::Problem::none && !(!changes.empty() && noFile))
        return std::nullopt;
    const auto favourites = favouritesIn(reading.values);
    return changes.empty() ? favourites : FavouritesText::Edit({}, changes).applyTo(favourites);
}
