/*
 * Sorts the listing of changes left beside a settings file against the record of applied ones.
 * find walks the listing once: it sets recorded ids aside, and gives every other file a fate until
 * the batch is full or a stop is asked. It then works out which recorded ids no longer have a
 * file. changesOf and toApplyAmong read only the first entries of toTakeOn that a store took on.
 */
#include "WaitingFavouriteChanges.h"

WaitingFavouriteChanges WaitingFavouriteChanges::find(const juce::File& settingsFile,
                                                      const std::vector<FavouritesEditFiles::Listed>& listing,
                                                      const std::optional<AppliedFavouriteChanges>& record,
                                                      std::uint64_t supersededBefore, std::size_t largestBatch,
                                                      const std::function<bool()>& stopRequested)
{
    WaitingFavouriteChanges waiting;
    std::size_t recordedAndListed = 0;
    for (const auto& listed : listing)
    {
        // Recorded files are still gathered after the batch is full or a stop is asked, so
        // recordedAndPresent covers the whole listing.
        if (record && record->holds(listed.id))
        {
            waiting.recordedAndPresent.push_back(listed.id);
            ++recordedAndListed;
            continue;
        }
        // The files beyond the batch are not read now: the next store reads them.
        if (waiting.moreWaiting || waiting.stopped)
            continue;
        // This is checked before stopRequested, so a full batch answers moreWaiting rather than
        // stopped. With largestBatch 2, the third unrecorded file sets moreWaiting and no later
        // file is looked at.
        if (waiting.toTakeOn.size() == largestBatch)
        {
            waiting.moreWaiting = true;
            continue;
        }
        if (stopRequested && stopRequested())
        {
            waiting.stopped = true;
            continue;
        }
        using Kind = FavouritesEditFiles::Look::Kind;
        using Fate = Batch::Fate;
        const auto look = FavouritesEditFiles::look(settingsFile, listed);
        // A look of any kind other than tooLarge or changes is dropped with no entry at all.
        if (look.kind == Kind::tooLarge)
            waiting.toTakeOn.push_back({listed.id, Fate::tooLarge, nullptr});
        else if (look.kind != Kind::changes)
            continue;
        else if (listed.stamp < supersededBefore)
            waiting.toTakeOn.push_back({listed.id, Fate::superseded, nullptr});
        else
            waiting.toTakeOn.push_back({listed.id, Fate::apply, look.changes});
    }
    // Equal counts mean every recorded id was listed, so the walk is skipped. Otherwise one merge
    // pass finds the gone ones: a record of {a, b, c} with only a and c listed leaves b in
    // recordedAndGone.
    if (record && recordedAndListed != record->ids().size())
    {
        // Both are in the order of ids.
        auto present = waiting.recordedAndPresent.begin();
        for (const auto& entry : record->ids())
        {
            if (present != waiting.recordedAndPresent.end() && *present == entry.first)
                ++present;
            else
                waiting.recordedAndGone.push_back(entry.first);
        }
    }
    return waiting;
}

std::vector<FavouritesText::Change> WaitingFavouriteChanges::changesOf(std::size_t numberTakenOn,
                                                                       std::size_t numberToApply) const
{
    std::vector<FavouritesText::Change> changes;
    // The loop stops at whichever comes first: numberTakenOn entries, the end of toTakeOn, or
    // numberToApply entries to apply. Superseded and too-large entries are passed over without
    // counting toward numberToApply.
    for (std::size_t i = 0, applied = 0; i < std::min(numberTakenOn, toTakeOn.size()) && applied < numberToApply; ++i)
        if (toTakeOn[i].fate == Batch::Fate::apply)
        {
            changes.insert(changes.end(), toTakeOn[i].changes->begin(), toTakeOn[i].changes->end());
            ++applied;
        }
    return changes;
}

std::size_t WaitingFavouriteChanges::toApplyAmong(std::size_t numberTakenOn) const
{
    const auto end = toTakeOn.begin() + static_cast<std::ptrdiff_t>(std::min(numberTakenOn, toTakeOn.size()));
    return static_cast<std::size_t>(
        std::count_if(toTakeOn.begin(), end, [](const Batch& batch) { return batch.fate == Batch::Fate::apply; }));
}

bool WaitingFavouriteChanges::isEmpty() const
{
    return toTakeOn.empty() && !moreWaiting && recordedAndPresent.empty() && recordedAndGone.empty();
}
