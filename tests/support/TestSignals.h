#pragma once

#include <cstddef>
#include <random>
#include <vector>

// Uniform white noise in [-amplitude, amplitude], repeatable for a given seed.
inline std::vector<float> whiteNoise(std::size_t length, unsigned seed = 1, float amplitude = 1.0f)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> distribution(-amplitude, amplitude);
    std::vector<float> samples(length);
    for (float& sample : samples)
        sample = distribution(generator);
    return samples;
}
