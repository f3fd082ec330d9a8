#pragma once

#include "engine/blocks/ProcessBlock.h"
#include "engine/vector/AlignedFloats.h"
#include "engine/vector/ChorusVoices.h"

#include <cstdint>
#include <vector>

// One channel's samples. Elements guardLength .. capacity + guardLength - 1 form the ring;
// elements 0..3 repeat the last four ring elements so that interpolation may reach below the
// ring start without a wrap.
struct DelayRing
{
    static constexpr int guardLength = 4;

    // capacity = the longest delay in samples rounded up to a multiple of 4, plus one chunk.
    void allocate(float rate, float longestDelayMs);
    // Appends any number of samples, wrapping as often as needed.
    void append(const float* in, int numSamples);
    // Appends a[i] * b[i] + c[i] (multiplyAdd), computed straight into the ring.
    void appendMultiplyAdd(const float* a, const float* b, const float* c, int numSamples);
    void clear();
    int ringEnd() const { return capacity + guardLength; }

    float sampleRate = 44100.0f;
    float maxDelayMs = 0.0f;
    int capacity = 0;
    std::vector<float> data;
    int writeIndex = guardLength; // guardLength .. ringEnd()
    int allocatedCount = 0;
    bool valid = false;

private:
    // Hands fill(destination, first sample, count) each contiguous part of an append.
    template <class Fill>
    void appendParts(int numSamples, Fill fill);
};

struct DelayReader
{
    int readPosition = DelayRing::guardLength; // follows the ring's writeIndex modulo capacity
    float sampleRate = 44100.0f;
    float minimumDelay = 64.0f; // samples
};

// A modulated multi-channel delay: one ring per channel, read at per-sample fractional delays
// with four-point Lagrange interpolation. The effective delay is the clamped delay plus 65
// samples, because a chunk is read before it is written.
class DelayLine : public MultiChannelProcessBlock<DelayLineParameters>
{
public:
    // Reads before writes are exact only within chunks of this length; process works in them.
    static constexpr int chunkLength = 64;

    explicit DelayLine(float longestDelayMs);

    void prepare(int numChannels, double newSampleRate) override;
    // Clears the samples; read and write positions stay.
    void reset() override;
    // Read, feedback and write of one channel in place. A channel without a ring is a
    // programming error: asserted in debug builds, the signal passes unchanged in release.
    void process(float* signal, uint64_t numSamples, uint64_t channel, const DelayLineParameters& parameters) override;
    // Applied to the delayed signal before it is fed back; the plain line leaves it unchanged.
    virtual void processFeedback(float* signal, uint64_t numSamples, uint64_t channel);

    static void read(DelayReader& reader, const float* timesSeconds, float* out, DelayRing& ring, int numSamples);
    // For an owner that reads chunks of chunkSamples samples and writes each before reading the
    // next: reads as many of the next numSamples samples as one read can give exactly as those
    // chunk reads would, at least one chunk, and returns how many. The owner then writes them all.
    static int readAhead(DelayReader& reader, const float* timesSeconds, float* out, DelayRing& ring, int numSamples,
                         int chunkSamples);
    // Same guard as process: a channel without a ring writes nothing.
    void write(const float* in, int numSamples, int channel);
    // The feedback step of an owner's chunk loop: writes input + feedback * the delayed signal after
    // processFeedback (which sees a copy), as process does with buffered time and feedback.
    void writeWithFeedback(const float* delayed, const float* feedback, const float* input, int numSamples,
                           int channel);

    // Sets view's ring and reader fields to a channel's ring and reader as RenderChorusChannel
    // reads and writes them: as an owner's loop of chunkLength-sample reads, each followed by the
    // chunk's write; the other fields are left alone. Hand the view back with adoptVoiceView once
    // rendered. The channel must have a valid ring.
    void viewVoice(int channel, ZefrinDSP::ChorusVoice& view);
    void adoptVoiceView(int channel, const ZefrinDSP::ChorusVoice& view);

    float maxDelayMs;
    std::vector<DelayRing> rings;
    std::vector<DelayReader> readers;
    // Scratch of maxSubBlockSamples floats, written before it is read.
    ZefrinDSP::ScratchFloats readBuffer;
    ZefrinDSP::ScratchFloats workBuffer; // times in seconds, then the signal to write

private:
    bool hasChannel(uint64_t channel) const;
    // A copy of the delayed signal in workBuffer, after processFeedback.
    float* feedbackSignal(const float* delayed, int numSamples, uint64_t channel);
    void processChunk(float* signal, int numSamples, uint64_t channel, const DelayLineParameters& parameters,
                      uint64_t offset, float constantFeedback);
};

// Linear lookup: positions below 0 give table[0], positions at or past the last element give
// the last element. An empty table gives zeros.
void interpolateTable(const float* positions, const float* table, uint64_t tableLength, float* out, uint64_t count);
