#pragma once

// Pitch in MIDI note numbers (note 0 = 8.175799 Hz, note 69 = 440 Hz), single precision.
// Frequencies at or below 0 Hz map to the floor note, which maps back to 0 Hz.
inline constexpr float floorNote = -1500.0f;
inline constexpr float highestNote = 1499.0f;

float hzToNote(float hertz);
float noteToFrequency(float note);
