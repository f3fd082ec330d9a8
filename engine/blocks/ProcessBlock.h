#pragma once

#include <cstdint>

// Every processing block shares this life: prepare (sizes everything), reset, process
// (never allocates, locks, throws or reconfigures).
class ProcessBlock
{
public:
    virtual ~ProcessBlock() = default;

    virtual void prepare(int numChannels, double newSampleRate)
    {
        channelCount = numChannels;
        sampleRate = newSampleRate;
    }

    virtual void reset() {}

    double sampleRate = 44100.0;
    int channelCount = 2;
    // Coefficient-update interval; only the biquad filter reads it.
    uint64_t chunkSize = 64;
};

// One parameter member of a block's parameter record: a constant, or per-sample values.
struct ParameterInput
{
    float value = 0.0f;
    const float* buffer = nullptr;
    bool useBuffer = false;

    static ParameterInput constant(float v) { return {v, nullptr, false}; }
    static ParameterInput buffered(const float* b) { return {0.0f, b, b != nullptr}; }

    float at(uint64_t i) const { return useBuffer ? buffer[i] : value; }
};

// Blocks without per-channel state: one call handles one channel.
template <typename Parameters>
class MonoProcessBlock : public ProcessBlock
{
public:
    virtual void process(float* signal, uint64_t numSamples, const Parameters& parameters) = 0;
};

// Blocks with per-channel state selected by channel.
template <typename Parameters>
class MultiChannelProcessBlock : public ProcessBlock
{
public:
    virtual void process(float* signal, uint64_t numSamples, uint64_t channel, const Parameters& parameters) = 0;
};

struct GainParameters
{
    ParameterInput gain; // decibels
};

struct BiquadFilterParameters
{
    ParameterInput frequency; // hertz
    ParameterInput resonance; // decibels: Q as 10^(r/20), or the shelf gain for shelving types
    ParameterInput gain;      // decibels, peaking type only
};

struct DelayLineParameters
{
    ParameterInput time;     // milliseconds
    ParameterInput feedback; // factor
    bool write = true;
    bool writeDelayed = false;
};
