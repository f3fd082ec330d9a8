#pragma once

#include <cstdint>

// The standard length of a MIDI message by its status byte.
constexpr int standardMidiMessageLength(uint8_t status) noexcept
{
    if (status >= 0x80 && status <= 0xBF)
        return 3;
    if (status >= 0xC0 && status <= 0xDF)
        return 2;
    if (status >= 0xE0 && status <= 0xEF)
        return 3;
    if (status == 0xF1 || status == 0xF3)
        return 2;
    if (status == 0xF2)
        return 3;
    return 1;
}
