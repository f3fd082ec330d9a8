#pragma once

#include "AppliedFavouriteChanges.h"
#include "FavouritesEditFiles.h"

#include <optional>
#include <string>
#include <vector>

// The changes left beside the settings file (FavouritesEditFiles) as a store holding the lock
// finds them, sorted against what the file's record (AppliedFavouriteChanges) says was applied:
// which to apply, oldest first, which to skip, and which the record holds already.
struct WaitingFavouriteChanges
{
    struct Batch
    {
        std::string id;
        std::shared_ptr<const std::vector<FavouritesText::Change>> changes;
    };

    // Not in the record, oldest first.
    std::vector<Batch> toApply;
    // Not in the record, and never applied: larger than the writer makes them.
    std::vector<std::string> tooLarge;
    // Not in the record, and never applied: made before a writer that keeps no record wrote
    // the favourites, so that writer's change is the later one.
    std::vector<std::string> superseded;
    // In the record, and still there to be removed.
    std::vector<std::string> recordedAndPresent;
    // In the record, and gone.
    std::vector<std::string> recordedAndGone;

    // From the folder's listing (FavouritesEditFiles::list). Files stamped before
    // supersededBefore (nanoseconds of the wall clock; 0 for none) are superseded.
    static WaitingFavouriteChanges find(const juce::File& settingsFile,
                                        const std::vector<FavouritesEditFiles::Listed>& listing,
                                        const std::optional<AppliedFavouriteChanges>& record,
                                        std::uint64_t supersededBefore);

    // The changes of the first batches to apply, in order.
    std::vector<FavouritesText::Change> changesOf(std::size_t numberOfBatches) const;
    bool isEmpty() const;
};
