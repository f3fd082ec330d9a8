#pragma once

#include "engine/RandomSource.h"
#include "engine/blocks/BiquadFilter.h"
#include "engine/blocks/ProcessBlock.h"
#include "engine/vector/AlignedFloats.h"

#include <cstdint>
#include <vector>

// Any other value outputs the raw phase ramp (0..1).
enum class LfoShape : int
{
    sine = 0,
    triangle = 1,
    risingSaw = 2,
    fallingSaw = 3,
    square = 4,
    random = 5
};

enum class LfoSyncMode : int
{
    freeRunning = 0, // rate in hertz
    tempo = 1        // period from syncTempo, syncBeats and syncMultiplier
};

struct LfoParameters
{
    const float* rate = nullptr;          // hertz; only the first element is read, once per block
    const float* offsetPercent = nullptr; // percent of the period, synchronised per-sample form only
    const float* phaseOffset = nullptr;   // cycles
    const float* amount = nullptr;        // percent; null means full
};

// Modulation signals between -1 and 1: every output shares one running phase, shifted by its
// own offset. Output 0 advances the phase and must come first in every block.
class Lfo : public ProcessBlock
{
public:
    static constexpr float highestRate = 80.0f;

    Lfo();

    void prepare(int numChannels, double newSampleRate) override;
    void reset() override;
    // At most maxSubBlockSamples values; longer requests are cut to that length.
    void generate(float* out, uint64_t numSamples, uint64_t output, const LfoParameters& parameters);
    // What generating output 0 starts with, for owners that shape the outputs themselves: advances
    // the phase (and the random hold) over numSamples samples and returns the phase ramp they
    // share, which stays in phaseBuffer. Only for the vector form (not synchronised per sample).
    const float* advancePhaseRamp(uint64_t numSamples, const LfoParameters& parameters);

    float phase = 0.0f; // cycles, at the start of the next block
    std::vector<float> phaseBuffer;
    // Scratch, written before it is read.
    ZefrinDSP::ScratchFloats amountBuffer;
    ZefrinDSP::ScratchFloats scratch;
    float holdElapsedMs = 99999.0f;
    float heldValue = 0.0f;
    float nextValue = 0.0f;
    double syncPosition = 0.0; // host position in beats
    bool sampleHigh[2] = {false, false};
    float sampleValues[2] = {0.0f, 0.0f};
    bool perSample = false;
    float syncTempo = 120.0f;
    float syncBeats = 4.0f;
    float syncMultiplier = 1.0f;
    int syncOffsetBeats = 4;
    BiquadFilter smoothingFilter{BiquadFilterType::lowPass};
    LfoShape shape = LfoShape::sine;
    LfoSyncMode syncMode = LfoSyncMode::freeRunning;
    bool smoothing = false;
    bool squareAmount = true;
    bool randomHold = true;
    float minimumRate = 0.01f;
    RandomSource random;

private:
    float periodMs(const LfoParameters& parameters) const;
    float nextRandomValue();
    void advanceRandomHold(int numSamples, float period, const float* phaseOffset);
    void generatePhaseRamp(float* out, int numSamples, float period);
    void applyPhaseOffset(float* out, int numSamples, uint64_t output, const float* phaseOffset) const;
    void shapeVector(float* out, int numSamples, uint64_t output);
    void generateSynchronisedPerSample(float* out, int numSamples, uint64_t output, const LfoParameters& parameters);
    float synchronisedRandomValue(float position, float period, uint64_t output, float offset);
    void applyAmountAndSmoothing(float* out, int numSamples, uint64_t output, const float* amount);
};
