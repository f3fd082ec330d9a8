#pragma once

#include <string>

// How readouts write numbers and pitches.
namespace ReadoutText
{
// Fixed notation with the given decimals ("440.0" for one).
std::string fixed(float value, int decimals);

// The name and octave of a note number: "A4" for 69, "C4" for 60, "B-1" for 11, "B-2" for -1.
std::string noteName(int note);

// Three lines for a frequency: the nearest note, the deviation from it in semitones with two
// decimals ("+" when sharp), and the frequency with one decimal and "Hz" ("A4", "+0.20",
// "445.0Hz"). A frequency at or below 0 Hz names the floor note ("C-126", "0.00", "0.0Hz");
// one that is not finite gives no text.
std::string pitchLines(float hertz);
} // namespace ReadoutText
