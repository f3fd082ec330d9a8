#pragma once

#include "engine/parameters/Parameter.h"

#include <vector>

// A musical note length such as 3/16, as a fraction of a whole note.
struct SyncRate
{
    int numerator = 1;
    int denominator = 4;
};

// A stepped parameter whose value is a position in a table of note lengths; the engine hears
// the note length, not the position.
class SyncRateParameter : public Parameter
{
public:
    SyncRateParameter(int index, std::string id, const ParameterRangeTemplate& range, float defaultValue,
                      std::vector<SyncRate> syncRates);

    // numerator / denominator of the entry at the held position (rounded, kept inside the table).
    float valueForParameterChanged(float received, float held) const noexcept override;

    const std::vector<SyncRate> rates;
};
