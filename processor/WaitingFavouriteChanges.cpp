#include "WaitingFavouriteChanges.h"

WaitingFavouriteChanges WaitingFavouriteChanges::find(const juce::File& settingsFile,
                                                      const std::vector<FavouritesEditFiles::Listed>& listing,
                                                      const std::optional<AppliedFavouriteChanges>& record,
                                                      std::uint64_t supersededBefore)
{
    WaitingFavouriteChanges waiting;
    std::size_t recordedAndListed = 0;
    for (const auto& listed : listing)
    {
        if (record && record->holds(listed.id))
        {
            waiting.recordedAndPresent.push_back(listed.id);
            ++recordedAndListed;
            continue;
        }
        using Kind = FavouritesEditFiles::Look::Kind;
        const auto look = FavouritesEditFiles::look(settingsFile, listed);
        if (look.kind == Kind::tooLarge)
            waiting.tooLarge.push_back(listed.id);
        else if (look.kind != Kind::changes)
            continue;
        else if (listed.stamp < supersededBefore)
            waiting.superseded.push_back(listed.id);
        else
            waiting.toApply.push_back({listed.id, look.changes});
    }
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

std::vector<FavouritesText::Change> WaitingFavouriteChanges::changesOf(std::size_t numberOfBatches) const
{
    std::vector<FavouritesText::Change> changes;
    for (std::size_t i = 0; i < std::min(numberOfBatches, toApply.size()); ++i)
        changes.insert(changes.end(), toApply[i].changes->begin(), toApply[i].changes->end());
    return changes;
}

bool WaitingFavouriteChanges::isEmpty() const
{
    return toApply.empty() && tooLarge.empty() && superseded.empty() && recordedAndPresent.empty()
           && recordedAndGone.empty();
}
