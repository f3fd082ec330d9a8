#pragma once

#include "AppliedFavouriteChanges.h"
#include "FavouritesEditFiles.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// The changes left beside the settings file (FavouritesEditFiles) as a store holding the lock
// finds them, sorted against what the file's record (AppliedFavouriteChanges) says was applied:
// which to take on, oldest first, and what becomes of each, and which the record holds already.
struct WaitingFavouriteChanges
{
    // A file not in the record.
    struct Batch
    {
        enum class Fate
        {
            apply,
            // Never applied: larger than the writer makes them.
            tooLarge,
            // Never applied: made before a writer that keeps no record wrote the favourites, so
            // that writer's change is the later one.
            superseded
        };
        std::string id;
        Fate fate = Fate::apply;
        // Set for apply.
        std::shared_ptr<const std::vector<FavouritesText::Change>> changes;
    };

    // Not in the record, oldest first; no more than find was let take on.
    std::vector<Batch> toTakeOn;
    // Files not in the record wait beyond those: they are the next store's.
    bool moreWaiting = false;
    // Asked to stop before every file was looked at: nothing may be stored from it.
    bool stopped = false;
    // In the record, and still there to be removed.
    std::vector<std::string> recordedAndPresent;
    // In the record, and gone.
    std::vector<std::string> recordedAndGone;

    // From the folder's listing (FavouritesEditFiles::list), taking on at most largestBatch
    // files. Files stamped before supersededBefore (nanoseconds of the wall clock; 0 for none)
    // are superseded. stopRequested, when given, is asked before each file is looked at.
    static WaitingFavouriteChanges find(const juce::File& settingsFile,
                                        const std::vector<FavouritesEditFiles::Listed>& listing,
                                        const std::optional<AppliedFavouriteChanges>& record,
                                        std::uint64_t supersededBefore,
                                        std::size_t largestBatch = std::numeric_limits<std::size_t>::max(),
                                        const std::function<bool()>& stopRequested = {});

    // The changes of the first numberToApply files to apply among the first numberTakenOn, in
    // order.
    std::vector<FavouritesText::Change> changesOf(std::size_t numberTakenOn, std::size_t numberToApply) const;
    // How many of the first numberTakenOn are to be applied.
    std::size_t toApplyAmong(std::size_t numberTakenOn) const;
    bool isEmpty() const;
};
