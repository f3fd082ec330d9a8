/*
 * Sorts a double filter's parameters into filter A and filter B by their units and reports which
 * pairs are incomplete. sortByUnit maps each Parameter to a role through doubleFilterRoleOf and
 * fills A's slot for that role first and B's after it. whatIsMissing then checks each role across
 * the two sets with doubleFilterPairingProblem and joins the problems with commas.
 */
#include "ui/framework/containers/DoubleFilterParameters.h"

#include "engine/parameters/Parameter.h"
#include "engine/parameters/ParameterUnits.h"

namespace
{
// Returns a pointer to the FilterParameterSet member the parameter fills, or null for a unit with
// no role; the "Res" match is case-sensitive.
Parameter* FilterParameterSet::*doubleFilterRoleOf(const Parameter& parameter)
{
    switch (parameter.unit)
    {
    case ParameterUnit::hertz:
        return &FilterParameterSet::frequency;
    case ParameterUnit::decibels:
        return parameter.id.find("Res") != std::string::npos ? &FilterParameterSet::resonance
                                                               : &FilterParameterSet::gain;
    case ParameterUnit::offOn:
        return &FilterParameterSet::onOff;
    default:
        return nullptr;
    }
}

// Empty when both filters have the role, or when neither has it and the role is optional; a gain
// on A only gives "a gain (dB) parameter for only one filter".
std::string doubleFilterPairingProblem(const char* role, const Parameter* inA, const Parameter* inB, bool required)
{
    if (inA != nullptr && inB != nullptr)
        return {};
    if (inA == nullptr && inB == nullptr)
        return required ? std::string("no ") + role + " parameters" : std::string();
    return std::string("a ") + role + " parameter for only one filter";
}
} // namespace

DoubleFilterParameters DoubleFilterParameters::sortByUnit(const std::vector<ParameterBase*>& entries)
{
    DoubleFilterParameters sorted;
    for (auto* entry : entries)
    {
        auto* parameter = dynamic_cast<Parameter*>(entry);
        if (parameter == nullptr)
            continue;
        const auto role = doubleFilterRoleOf(*parameter);
        if (role == nullptr)
            continue;
        // The first of a role is A's; every later one is B's.
        auto& filter = sorted.a.*role == nullptr ? sorted.a : sorted.b;
        filter.*role = parameter;
    }
    return sorted;
}

std::string DoubleFilterParameters::whatIsMissing() const
{
    std::string missing;
    const auto note = [&missing](std::string problem) {
        if (problem.empty())
            return;
        missing += (missing.empty() ? "" : ", ") + problem;
    };
    // The checks run in this order, so the message names frequency, resonance, gain and switch
    // problems in that order.
    note(doubleFilterPairingProblem("frequency (Hz)", a.frequency, b.frequency, true));
    note(doubleFilterPairingProblem("resonance (dB, \"Res\" in the identifier)", a.resonance, b.resonance, true));
    note(doubleFilterPairingProblem("gain (dB)", a.gain, b.gain, false));
    note(doubleFilterPairingProblem("off/on", a.onOff, b.onOff, false));
    return missing;
}
