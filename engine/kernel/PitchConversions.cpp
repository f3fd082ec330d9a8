/*
 * Converts frequency to fractional MIDI note numbers with a natural logarithm and back with an
 * exponential; non-positive frequencies give floorNote, and notes above highestNote are clamped
 * before the exponential.
 */
#include "engine/kernel/PitchConversions.h"

#include <cmath>

namespace
{
constexpr float semitonesPerLog = 17.31234f;     // 12 / ln 2
constexpr float inverseNoteZeroHertz = 0.1223122f; // 1 / 8.175799
constexpr float noteZeroHertz = 8.175799f;
constexpr float logPerSemitone = 0.057762265f; // ln 2 / 12
} // namespace

float hzToNote(float hertz)
{
    if (hertz > 0.0f)
        return semitonesPerLog * std::log(inverseNoteZeroHertz * hertz);
    return floorNote;
}

float noteToFrequency(float note)
{
    if (note <= floorNote)
        return 0.0f;
    // Beyond this the result would overflow a float.
    if (note > highestNote)
        note = highestNote;
    return noteZeroHertz * std::exp(logPerSemitone * note);
}
