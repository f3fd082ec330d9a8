#pragma once

// Unit codes of a parameter: what its value means and how its display text is written.
// Codes not listed here display like noUnit.
namespace ParameterUnit
{
inline constexpr int plain = 0;        // one decimal
inline constexpr int integer = 1;      // no decimals; a ramped integer parameter rounds its targets
inline constexpr int offOn = 2;        // "Off" / "On"
inline constexpr int percent = 3;      // "%"
inline constexpr int seconds = 4;      // "s"
inline constexpr int milliseconds = 5; // "ms", or "s" from 1000 ms
inline constexpr int degrees = 6;      // "°"
inline constexpr int rate = 7;         // hertz, shown as a period unless ParameterFlag::rateInHertz
inline constexpr int hertz = 8;        // "Hz"
inline constexpr int noUnit = 9;
inline constexpr int decibels = 10; // "dB"
} // namespace ParameterUnit

// Bits of Parameter::flags.
namespace ParameterFlag
{
// No ramp: a new value applies at once and reaches DSPKernel::parameterChanged.
inline constexpr int stepped = 2;
// A hertz parameter ramps linearly in hertz rather than in pitch.
inline constexpr int linearHertz = 4;
// A rate parameter is shown in hertz rather than as a period.
inline constexpr int rateInHertz = 16;
// Preset files store the parameter as its display text.
inline constexpr int storedAsText = 32;
// Marks the two parameters of the chorus's input-filter control; nothing tests it.
inline constexpr int inputFilterControl = 128;
} // namespace ParameterFlag
