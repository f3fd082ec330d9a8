#pragma once

#include <array>
#include <string>
#include <vector>

class Parameter;
class ParameterBase;

// The parameters of one filter of a double filter; gain and on/off may be absent.
struct FilterParameterSet
{
    Parameter* frequency = nullptr;
    Parameter* resonance = nullptr;
    Parameter* gain = nullptr;
    Parameter* onOff = nullptr;
};

// The two filters of a double filter, A (drawn as a low-pass) and B (a high-pass), sorted out of
// a description's parameters by their units.
struct DoubleFilterParameters
{
    // Hertz entries are frequencies, decibel entries resonances when their identifier contains
    // "Res" and gains otherwise, off/on entries switches; entries of other units and editor-only
    // entries are skipped. The first of each role goes to A, the second to B, a later one
    // replaces B's.
    static DoubleFilterParameters sortByUnit(const std::vector<ParameterBase*>& entries);

    // Empty when both filters have a frequency and a resonance and the gains and switches come
    // in pairs (both filters have one, or neither); otherwise what is missing.
    std::string whatIsMissing() const;

    bool hasGains() const noexcept { return a.gain != nullptr; }
    bool hasSwitches() const noexcept { return a.onOff != nullptr; }

    FilterParameterSet a;
    FilterParameterSet b;
};
