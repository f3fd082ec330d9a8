#include "ui/framework/containers/ReadoutText.h"

#include "engine/kernel/PitchConversions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace ReadoutText
{
std::string fixed(float value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%.*f", decimals, static_cast<double>(value));
    return text;
}

std::string noteName(int note)
{
    static const std::array<const char*, 12> names{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    // Floored, so that notes below 0 get their own octave and a name.
    const int pitchClass = ((note % 12) + 12) % 12;
    const int octave = (note - pitchClass) / 12 - 1;
    return std::string(names[static_cast<std::size_t>(pitchClass)]) + std::to_string(octave);
}

std::string pitchLines(float hertz)
{
    if (!std::isfinite(hertz))
        return {};
    // A frequency at or below 0 Hz, or too small for the single-precision note scale, sits on
    // its floor note.
    const float note = std::clamp(hzToNote(hertz), floorNote, highestNote);
    const float nearest = std::round(note);
    // Rounded first, so that an in-tune pitch shows 0.00 rather than -0.00.
    const auto deviation = static_cast<double>(std::round((note - nearest) * 100.0f) / 100.0f);
    char deviationText[32];
    if (deviation == 0.0)
        std::snprintf(deviationText, sizeof(deviationText), "%.2f", 0.0);
    else
        std::snprintf(deviationText, sizeof(deviationText), "%+.2f", deviation);
    return noteName(static_cast<int>(nearest)) + "\n" + deviationText + "\n" + fixed(hertz, 1) + "Hz";
}
} // namespace ReadoutText
