/*
 * Builds an eight-second stereo test signal at any sample rate: four two-second chords, each note
 * a sum of sine harmonics at 1/k amplitude with a fast attack and a decay towards a held level,
 * the notes of a chord entering 15 ms apart and the right channel 10 ms behind the left.
 */
#pragma once

// A short, musically useful test signal: four plucked seventh chords of band-limited saw
// tones, the right channel strummed a little later than the left.
#include <cmath>
#include <vector>

struct StereoSignal
{
    std::vector<float> left;
    std::vector<float> right;
};

inline StereoSignal makeDemoSignal(double sampleRate)
{
    constexpr double chordSeconds = 2.0;
    constexpr int chordCount = 4;
    constexpr int harmonics = 12;
    constexpr double pi = 3.14159265358979323846;
    // MIDI notes of Cmaj7, Am7, Fmaj7, G7.
    constexpr int chords[chordCount][4] = {{48, 55, 64, 71}, {45, 52, 60, 67}, {41, 48, 57, 64}, {43, 50, 59, 65}};

    const auto chordLength = static_cast<size_t>(chordSeconds * sampleRate);
    StereoSignal signal{std::vector<float>(chordLength * chordCount), std::vector<float>(chordLength * chordCount)};

    auto addNote = [&](std::vector<float>& channel, size_t start, int note, double strumDelay)
    {
        // Equal-tempered pitch from the MIDI note: note 69 gives 440 Hz, note 48 gives 440 ×
        // 2^(−21/12) ≈ 130.8 Hz.
        const double frequency = 440.0 * std::pow(2.0, (note - 69) / 12.0);
        const auto delaySamples = static_cast<size_t>(strumDelay * sampleRate);
        // A note sounds from its strum delay to the end of its chord, so later notes of a chord
        // are shorter and nothing rings into the next chord.
        for (size_t i = delaySamples; i < chordLength; ++i)
        {
            const double t = static_cast<double>(i - delaySamples) / sampleRate;
            // The level reaches full after 2.5 ms (t × 400 = 1), then decays from 0.12 towards
            // 0.042 with a time constant of a third of a second.
            const double envelope = 0.12 * (0.35 + 0.65 * std::exp(-t * 3.0)) * std::min(1.0, t * 400.0);
            double value = 0.0;
            // Harmonics stop below 0.45 of the rate: at 48000 Hz the limit is 21600 Hz, so all
            // twelve harmonics of a 130.8 Hz note are kept.
            for (int k = 1; k <= harmonics && k * frequency < 0.45 * sampleRate; ++k)
                value += std::sin(2.0 * pi * k * frequency * t) / k;
            channel[start + i] += static_cast<float>(envelope * value);
        }
    };

    for (int c = 0; c < chordCount; ++c)
    {
        const size_t start = static_cast<size_t>(c) * chordLength;
        for (int n = 0; n < 4; ++n)
        {
            addNote(signal.left, start, chords[c][n], 0.015 * n);
            addNote(signal.right, start, chords[c][n], 0.015 * n + 0.01);
        }
    }
    return signal;
}
