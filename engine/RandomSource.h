#pragma once

#include <cstdint>

// A small uniform generator with the C library's range (0..32767), owned per object so the
// audio thread never touches the process-wide generator and its lock.
class RandomSource
{
public:
    static constexpr int maximum = 32767;

    void seed(uint32_t value) { state = value != 0 ? value : 0x9e3779b9u; }

    int next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<int>(state >> 17); // top 15 bits
    }

    // Uniform in 0..1.
    float nextUnit() { return static_cast<float>(next()) / static_cast<float>(maximum); }

private:
    uint32_t state = 0x9e3779b9u;
};
