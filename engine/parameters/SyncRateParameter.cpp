/*
 * Turns a held table position into the note length the engine hears, as numerator over
 * denominator.
 */
#include "engine/parameters/SyncRateParameter.h"

#include "engine/parameters/ParameterRounding.h"

#include <algorithm>

SyncRateParameter::SyncRateParameter(int entryIndex, std::string identifier, const ParameterRangeTemplate& range,
                                     float defaultParameterValue, std::vector<SyncRate> syncRates)
    : Parameter(entryIndex, std::move(identifier), range, defaultParameterValue), rates(std::move(syncRates))
{
}

float SyncRateParameter::valueForParameterChanged(float received, float held) const noexcept
{
    // With no table the received value passes through unchanged; otherwise it is ignored.
    if (rates.empty())
        return received;
    const int last = static_cast<int>(rates.size()) - 1;
    // Held 2.6 rounds to 3 and, in a table of three entries, is kept at index 2; an entry 3/16
    // then gives 0.1875. NaN rounds to 0.
    const SyncRate& rate = rates[static_cast<std::size_t>(std::clamp(roundToInt(held), 0, last))];
    return static_cast<float>(rate.numerator) / static_cast<float>(rate.denominator);
}
