#pragma once

#include "presets/FavouritesText.h"
#include "presets/PresetManagerDelegate.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

class AppliedFavouriteChanges;
struct WaitingFavouriteChanges;

// The per-user settings file: the favourites text, kept in the framework's compressed binary
// properties format (see SettingsFileFormat). Every instance reads it when it is made, so it is
// read as every file from outside is. Several instances, in one process or in several, share
// it: a change reads the file as it is, makes only that change and writes it back, with no
// other instance writing in between. A file that cannot be used is never overwritten. Message
// thread only.
class UserSettings
{
public:
    // The file at defaultLocation.
    UserSettings();
    explicit UserSettings(const juce::File& file);

    // <user application data>/ZEFRIN/ZEFRIN Chorus.settings (~/.config/ZEFRIN on Linux); an empty
    // File when the user's folders cannot be used (UserFolders).
    static juce::File defaultLocation();

    // How long a change waits for another instance's lock on the settings folder.
    enum class LockWait
    {
        // Not at all: the change is answered as waiting, with nothing done.
        none,
        // Not at all: the change is left beside the settings file (FavouritesEditFiles), where
        // the next store of any instance applies it; it is answered as stored and waiting, with
        // the favourites the instance holds and its change made last. Nothing else is read, so
        // a click costs the same however many changes wait. So it is too when the lock is free
        // but more changes wait than a click may store on the message thread: the lock waiter
        // stores them, a batch at a time.
        leaveEditFile,
        // A moment, then the change is refused.
        briefly
    };

    // Makes the edit, after the changes left beside the file, to the favourites the file holds
    // now and writes the file at once, keeping its other values, with the record of the changes
    // applied (AppliedFavouriteChanges), whose files it then removes. A change left before a
    // writer that keeps no record wrote, larger than a click leaves, or beyond what the file can
    // hold is recorded without being applied, and said. One store takes on no more of the changes
    // left than largestBatchOfAStore, nor more than their record and the favourites fit in the
    // file: the rest wait for the next store (moreWaiting), and an edit given is left after them,
    // answered as stored and waiting. Nothing is written when the file cannot be read for now
    // (no permission, not a regular file) or the result would be more than the file may hold. A
    // file whose content is damaged is kept aside, where the user finds it, once a new one
    // holding the edited favourites of the instance has been written in its place.
    using WhenWritten = std::function<void(const FavouritesStoring&)>;
    // For a store off the message thread (the lock waiter's).
    struct InBackground
    {
        // Handed the result as soon as the file holds it, before the applied files are removed
        // (thousands take a while); what the store returns then says only what the removal adds
        // (its message), never the favourites again.
        WhenWritten whenWritten;
        // Asked between files: true ends the store where it is, answered as waiting. Before the
        // write nothing has changed; after it the record says which files are left to remove.
        std::function<bool()> stopRequested;
    };
    FavouritesStoring storeFavourites(const FavouritesText::Edit& edit, LockWait wait = LockWait::briefly,
                                      const InBackground& background = {});
    // The most changes left beside the file that a click stores on the message thread.
    static constexpr std::size_t largestStoreOfAClick = 32;
    // The most changes left beside the file that one store takes on: a record of 2048 ids is
    // about 53 KB, a twentieth of what the file may hold.
    static constexpr std::size_t largestBatchOfAStore = 2048;
    // The favourites as the file on disk holds them now; none when there is no file or it cannot
    // be used (not a regular file, unreadable, too large, damaged).
    std::optional<juce::String> loadFavourites() const;
    // loadFavourites, empty when there are none to be had.
    juce::String readFavourites() const;
    // loadFavourites with the changes left beside the file made, as the next store will make
    // them; none when loadFavourites has none to give and no change waits.
    std::optional<juce::String> loadFavouritesWithWaitingChanges() const;

    const juce::File& getFile() const { return file; }

    static const char* const favouritesKey;
    // Added to the name of a damaged file moved aside.
    static const char* const unreadableSuffix;

private:
    struct Reading;
    Reading readForChange() const;
    FavouritesStoring applyWaiting(const FavouritesText::Edit& edit, Reading reading,
                                   const std::optional<AppliedFavouriteChanges>& record,
                                   const WaitingFavouriteChanges& waiting, const InBackground& background,
                                   std::uint64_t sequence);
    FavouritesStoring write(const juce::MemoryBlock& bytes, const juce::String& favourites);
    FavouritesStoring replaceDamaged(const juce::MemoryBlock& bytes, const juce::String& favourites);
    // why: the beginning of the sentence that says why a change could not be left.
    FavouritesStoring leaveForLater(const FavouritesText::Edit& edit, const juce::String& why);

    const juce::File file;
    // Reads of the file for a change, by this instance's threads; taken under the lock, so in the
    // order of the writes.
    std::atomic<std::uint64_t> readsForChange{0};
};
