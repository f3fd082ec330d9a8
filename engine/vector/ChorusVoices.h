#pragma once

// The chorus's wet path for a sub-block in one loop: the input gain and filter, every voice's LFO
// value and modulated delay time, the fractional read from its ring, the feedback written back,
// the saturated sum of the voices and the dry/wet cross-fade. The arithmetic is that of the
// chorus's chain of block operations (Gain, BiquadFilter, the Lfo's sine, scaledProduct,
// scaledMultiplyAdd, LagrangeRingRead, multiplyAdd into the ring, the tanh sum, DryWet), element by
// element and in the same order, so the delay lines hold exactly what that chain writes; only the
// saturation is FastTanh. Where the chain went through memory a dozen times per voice, this keeps
// a few samples in registers, and the filter's recursion, which no vector can shorten, runs beside
// the other work instead of before it.

#include "engine/vector/VectorOps.h"

namespace ZefrinDSP
{
// One voice of one channel: its ring (DelayRing's layout: a guard of 4 elements, then capacity ring
// elements) and its reader, and where its LFO value comes from.
struct ChorusVoice
{
    float* data = nullptr;
    int capacity = 0;
    int lastElement = 0;  // the ring's last element with the guard: capacity + 3
    int writeIndex = 4;   // updated: where the next sample goes, 4 .. capacity + 4
    int readPosition = 4; // updated: follows writeIndex modulo capacity
    float sampleRate = 44100.0f;
    float minimumDelay = 64.0f; // samples
    float maximumDelay = 0.0f;  // samples

    // The LFO value of every sample, or null for the sine of the phase ramp (the LFO's sine shape),
    // moved on by the phase offset when shifted is set.
    const float* lfoValues = nullptr;
    bool shifted = false;
    // phase offset = stereo width x widthShare + lines offset x linesShare, per sample; steadyOffset
    // is that value when both parameters stand still.
    float widthShare = 0.0f;
    float linesShare = 0.0f;
    float steadyOffset = 0.0f;
    // Scratch of the sub-block's length: the voice's delay times, and its delayed signal.
    float* delaySeconds = nullptr;
    float* delayed = nullptr;
};

struct ChorusChannel
{
    const float* in = nullptr; // the untreated input, also the dry signal
    float* out = nullptr;      // null: the channel has no output (its voices still run)
    // What the lines take in: the input with gain and filter. Filled by the loop when filter is
    // set (the section for the whole sub-block, run here and left with its new memory), else given.
    float* treated = nullptr;
    BiquadSection* filter = nullptr;
    const float* depthPercent = nullptr;
    // Without a mix: out is left alone and wet gets the scaled sum of the voices.
    float* wet = nullptr;
    ChorusVoice voice[4];
};

struct ChorusVoices
{
    static constexpr int maxChannels = 2;
    static constexpr int maxVoices = 4;

    int length = 0; // samples, at most 4096
    int channels = 2;
    int voices = 1;
    ChorusChannel channel[maxChannels];

    const float* gainFactors = nullptr; // per sample, or null for gainFactor
    float gainFactor = 1.0f;
    const float* phaseRamp = nullptr; // the LFO phase of every sample, 0 .. 1
    const float* stereoWidth = nullptr;
    const float* linesOffset = nullptr;
    bool steadyOffsets = false; // stereo width and lines offset stand still
    float depthScale = 0.0f;    // the delay swings by lfo x depth x depthScale of the delay time
    const float* delayTimeMs = nullptr;
    const float* feedback = nullptr;
    float wetScale = 1.0f;
    // Percent per sample for CentreFullCrossfade into each channel's out, or null for wet only.
    const float* mixPercent = nullptr;
};

// Runs the sub-block and moves the voices' write and read positions on.
void RenderChorusVoices(ChorusVoices& voices);
} // namespace ZefrinDSP
