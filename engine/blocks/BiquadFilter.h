#pragma once

#include "engine/blocks/ProcessBlock.h"
#include "engine/vector/VectorOps.h"

#include <memory>
#include <vector>

enum class BiquadFilterType : int
{
    lowPass = 0,
    highPass = 1,
    bandPass = 2, // constant 0 dB peak gain
    notch = 3,
    peaking = 4,
    lowShelf = 5,
    highShelf = 6,
    allPass = 7
};

// Normalised so that a0 = 1: y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2.
struct BiquadCoefficients
{
    float sampleRate = 44100.0f;
    float a1 = 0.0f;
    float a2 = 0.0f;
    float b0 = 0.0f;
    float b1 = 0.0f;
    float b2 = 0.0f;
};

// The memory of one second-order section of one channel.
class BiquadState
{
public:
    virtual ~BiquadState() = default;
    virtual void reset() = 0;
    // Forgets the memory: the next chunk starts from silence.
    virtual void clear() = 0;
    virtual void afterBlock() = 0;
    // Filters one chunk in place, continuing from the section's own memory.
    virtual void filter(float* signal, int numSamples, const BiquadCoefficients& coefficients) = 0;
    // The section rebuilt for these coefficients from its own delay values, ready to filter the next
    // chunk: keeps the memory across coefficient changes. filter is BiquadFilter_I on it.
    virtual ZefrinDSP::BiquadSectionState* sectionFor(const BiquadCoefficients& coefficients) = 0;
};

class IPPBiquadState final : public BiquadState
{
public:
    IPPBiquadState();
    ~IPPBiquadState() override;
    IPPBiquadState(const IPPBiquadState&) = delete;
    IPPBiquadState& operator=(const IPPBiquadState&) = delete;

    // The memory deliberately survives reset: only a new prepare starts from silence.
    void reset() override {}
    void clear() override { section = nullptr; }
    void afterBlock() override {}
    void filter(float* signal, int numSamples, const BiquadCoefficients& coefficients) override;
    ZefrinDSP::BiquadSectionState* sectionFor(const BiquadCoefficients& coefficients) override;

private:
    ZefrinDSP::BiquadSectionState* section = nullptr; // built at the first chunk
    void* workBuffer;
};

class BiquadFilter : public MultiChannelProcessBlock<BiquadFilterParameters>
{
public:
    explicit BiquadFilter(BiquadFilterType type);

    void prepare(int numChannels, double newSampleRate) override;
    void reset() override;
    // Silence in every channel's memory, which reset keeps.
    void clearMemory();
    // A channel without state (beyond the prepared count, or before prepare) is a programming
    // error: asserted in debug builds, and the signal passes unchanged in release builds.
    void process(float* signal, uint64_t numSamples, uint64_t channel,
                 const BiquadFilterParameters& parameters) override;
    // process for channels 0 .. numChannels - 1 with the same parameters: the same results as one
    // process call per channel, but the channels' recursions run side by side, which is faster.
    void processChannels(float* const* signals, int numChannels, uint64_t numSamples,
                         const BiquadFilterParameters& parameters);

    // For owners that run the recursion inside a loop of their own: designs the coefficients for
    // the next numSamples samples as process would and returns the channel's section, rebuilt for
    // them. Null when process would not filter them as one section with one design (more sections,
    // chunks shorter than numSamples, or no state). Once the samples are through it, call
    // afterSection for the channel.
    ZefrinDSP::BiquadSection* sectionForWholeChunk(uint64_t channel, uint64_t numSamples,
                                                   const BiquadFilterParameters& parameters);
    void afterSection(uint64_t channel);

    // Fills a1..b2 for c.sampleRate; a type outside the enumeration leaves c unchanged.
    // Callers keep frequency below c.sampleRate / 2.
    static void designCoefficients(BiquadCoefficients& c, float frequency, float resonance, float gain,
                                   BiquadFilterType type);

    // Section-major: section s of channel c is at s * channelCount + c.
    std::vector<std::unique_ptr<BiquadState>> states;
    BiquadFilterType filterType;
    int sections = 1;
    int allocatedSections = 1;
    float lastFrequency = 0.0f;
    float lastResonance = 0.0f;
    float lastGain = 0.0f;
    bool dirty = true;
    BiquadFilterType lastType;
    BiquadCoefficients coefficients;

private:
    void updateCoefficients(float frequency, float resonance, float gain);
    bool hasState(uint64_t channel) const;
    uint64_t chunkLength(uint64_t numSamples, const BiquadFilterParameters& parameters) const;
    void filterChunk(float* signal, int numSamples, uint64_t channel);
    void filterChunkPair(float* first, float* second, int numSamples, uint64_t firstChannel);
};
