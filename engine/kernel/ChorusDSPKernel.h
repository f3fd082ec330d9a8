#pragma once

#include "engine/EngineLimits.h"
#include "engine/kernel/FilterDSPKernel.h"
#include "engine/blocks/BiquadFilter.h"
#include "engine/blocks/DelayLine.h"
#include "engine/blocks/DryWet.h"
#include "engine/blocks/Gain.h"
#include "engine/blocks/Lfo.h"
#include "engine/parameters/ParameterBufferList.h"
#include "engine/vector/AlignedFloats.h"
#include "engine/vector/ChorusVoices.h"

#include <array>
#include <atomic>
#include <limits>
#include <memory>

// The chorus: input gain and filter on the wet path, one to four modulated delay voices per
// channel with feedback, tanh on every voice, and a dry/wet mix against the untreated input.
class ChorusDSPKernel : public FilterDSPKernel
{
public:
    static constexpr int maxChannels = 2;
    // The loudest input sample used as it is: 120 dB above full scale, which no real signal
    // reaches, and low enough that the largest input gain, filter resonance and feedback keep
    // every filter and delay line many orders of magnitude inside float's range.
    static constexpr float loudestInput = 1.0e6f;

    ChorusDSPKernel();
    ~ChorusDSPKernel() override;

    // Clears the input filter and the delay lines.
    void resetState() override;
    float randomiseValue(const std::map<int, float>& chosenSoFar, int parameterIndex, float proposed) override;
    void prepare() override;
    // Up to maxSubBlockSamples samples from inputBuses[0] to outputBuses[0]; may run in place.
    void process(uint64_t numSamples, uint64_t startSample, int bus) override;
    void parameterChanged(int parameterIndex, float value) override;

    std::unique_ptr<ParameterBufferList> buffers;
    int chunkLength = DelayLine::chunkLength;
    int maxVoices = 4;
    // Stepped parameters can change from the message thread: the audio thread reads them once
    // per sub-block.
    std::atomic<int> activeVoices{4};
    std::atomic<bool> equalDepths{false};
    std::atomic<BiquadFilterType> requestedFilterType{BiquadFilterType::lowShelf};

    std::unique_ptr<Gain> gain;
    std::unique_ptr<BiquadFilter> inputFilter;
    std::array<std::unique_ptr<DelayLine>, 4> delayLines;
    std::unique_ptr<Lfo> lfo;
    std::unique_ptr<ZefrinDSP::DryWet> dryWet;

private:
    // Per-sample buffers of the current sub-block, read once after the ramps are rendered.
    struct SubBlockParameters
    {
        const float* dryWet;
        const float* inputGain;
        const float* filterResonance;
        const float* filterNote;
        const float* delayTime;
        const float* linesOffset;
        const float* stereoWidth;
        const float* feedback;
        const float* modulationRate;
        const float* depthLeft;
        const float* depthRight;
        bool steadyGain;
        bool steadyOffsets; // stereo width and lines offset
    };

    float* voiceOutput(int voice, int channel) { return voiceOutputs[static_cast<size_t>(voice * maxChannels + channel)]; }
    float* voiceTime(int voice, int channel) { return voiceTimes[static_cast<size_t>(voice * maxChannels + channel)]; }

    SubBlockParameters readParameterBuffers();
    void connectChannels(int channels);
    // Points a channel whose input holds NaN, infinity or a sample louder than loudestInput at a
    // copy where the first two are silence and the last is clamped to loudestInput.
    void limitInput(int channels, int numSamples);
    void applyRequestedFilterType();
    void computeFilterFrequency(const SubBlockParameters& p, int numSamples);
    void treatInput(const SubBlockParameters& p, int channels, int numSamples);
    // The input gain per sample, or null when it stands still at lastGainFactor.
    const float* inputGainFactors(const SubBlockParameters& p, int numSamples);
    BiquadFilterParameters inputFilterParameters(const SubBlockParameters& p) const;
    // One channel's voices: modulation, delay lines, tanh on every voice, and the dry/wet mix.
    void renderVoices(const SubBlockParameters& p, int channel, int voices, bool sameDepths, int numSamples);
    // The modulated delay time of one voice of one channel, in seconds.
    void modulateVoice(const SubBlockParameters& p, int channel, int voice, int voices, bool sameDepths,
                       int numSamples);
    void runDelayLine(const SubBlockParameters& p, int channel, int voice, int numSamples);
    // The voices of every channel in one pass each (RenderChorusChannel), which needs plain delay
    // lines (no feedback hook) prepared for every channel and reads in chunks of 64.
    bool rendersVoicesInOnePass(int channels, int voices) const;
    void renderVoicesInOnePass(const SubBlockParameters& p, int channels, int voices, bool sameDepths,
                               int numSamples);
    void mixChannel(const SubBlockParameters& p, int channel, int numSamples);
    float wetScale(int voices) const;

    // Every buffer below, maxSubBlockSamples floats each, in one allocation: large enough to come
    // straight from the system, so that pages no block reaches are never touched. All but silence
    // are scratch, written before they are read.
    ZefrinDSP::ScratchFloats bufferArena;
    std::array<float*, maxChannels> inputCopies{};
    std::array<float*, 8> voiceOutputs{};
    std::array<float*, 8> voiceTimes{};
    float* frequencyBuffer = nullptr;
    float* phaseOffsetBuffer = nullptr;
    float* gainBuffer = nullptr; // the input gain's factors
    float* silence = nullptr;    // the input of a channel the host left without one
    std::array<float*, maxChannels> limitedInputs{}; // inputs as limitInput leaves them
    // The last conversions, kept while their parameters stand still. NaN: none yet.
    float lastFilterNote = std::numeric_limits<float>::quiet_NaN();
    float lastGainDecibels = std::numeric_limits<float>::quiet_NaN();
    float lastGainFactor = 1.0f;
    // The one pass's description, filled anew every sub-block.
    ZefrinDSP::ChorusVoices voicePass;
    // The current sub-block's channels: never null for an input below the channel count.
    std::array<const float*, maxChannels> inputs{};
    std::array<float*, maxChannels> outputs{};
};
