#include "engine/kernel/ChorusDSPKernel.h"

#include "engine/parameters/ChorusParameterList.h"
#include "engine/parameters/ParameterRounding.h"
#include "engine/vector/VectorOps.h"

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace ZefrinDSP;

namespace
{
constexpr float longestDelayMs = 38.0f;
// note -> hertz: 8.175799 * e^(note * ln 2 / 12)
constexpr float noteToHertzExponent = 0.057762265f;
constexpr float noteZeroHertz = 8.175799f;
constexpr float lowestFilterHertz = 20.0f;
// An active voice's delay swings by at most this fraction of the delay time.
constexpr float modulationSwing = 0.2f;

AlignedFloats engineBuffer() { return AlignedFloats(static_cast<size_t>(engineBufferLength), 0.0f); }
} // namespace

ChorusDSPKernel::ChorusDSPKernel()
    : buffers(std::make_unique<ParameterBufferList>()),
      gain(std::make_unique<Gain>()),
      inputFilter(std::make_unique<BiquadFilter>(BiquadFilterType::lowShelf)),
      lfo(std::make_unique<Lfo>()),
      dryWet(std::make_unique<ZefrinDSP::DryWet>())
{
    for (auto& line : delayLines)
        line = std::make_unique<DelayLine>(longestDelayMs);
    for (auto& buffer : voiceOutputs)
        buffer = engineBuffer();
    for (auto& buffer : voiceTimes)
        buffer = engineBuffer();
    frequencyBuffer = engineBuffer();
    phaseOffsetBuffer = engineBuffer();
    gainBuffer = engineBuffer();
    silence = engineBuffer();

    bindParameterList(std::make_unique<ChorusParameterList>());
    buffers->ensureEntries(static_cast<uint64_t>(ChorusParameter::count));

    vectorLibraryInit();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    seedRandom(static_cast<uint32_t>(now.count()));

    for (auto& copy : inputCopies)
        copy = engineBuffer();

    applyDefaultValues();
}

ChorusDSPKernel::~ChorusDSPKernel() = default;

float ChorusDSPKernel::randomiseValue(const std::map<int, float>&, int parameterIndex, float proposed)
{
    switch (parameterIndex)
    {
        case ChorusParameter::dryWet: return 20.0f + 80.0f * nextRandomUnit();
        case ChorusParameter::inputFilterResonance: return 12.0f * nextRandomUnit() - 6.0f;
        case ChorusParameter::inputFilterFrequency: return 20.0f + 1980.0f * nextRandomUnit();
        case ChorusParameter::equalDepths: return 0.0f;
        default: return proposed;
    }
}

void ChorusDSPKernel::prepare()
{
    FilterDSPKernel::prepare();
    gain->prepare(channelCount, sampleRate);
    inputFilter->prepare(channelCount, sampleRate);
    dryWet->prepare(channelCount, sampleRate);
    for (auto& line : delayLines)
        line->prepare(channelCount, sampleRate);
    lfo->prepare(activeVoices.load() * channelCount, sampleRate);
    lfo->randomHold = false;
    lfo->reset();
    inputFilter->reset();
    inputFilter->chunkSize = maxSubBlockSamples;
    dryWet->shapeGains = false;
}

void ChorusDSPKernel::parameterChanged(int parameterIndex, float value)
{
    switch (parameterIndex)
    {
        case ChorusParameter::inputFilterType:
            requestedFilterType = roundToInt(value) != 0 ? BiquadFilterType::highPass : BiquadFilterType::lowShelf;
            break;
        case ChorusParameter::delayLineCount:
            // The voice buffers exist for maxVoices voices only.
            activeVoices = std::clamp(roundToInt(value), 1, maxVoices);
            break;
        case ChorusParameter::equalDepths:
            equalDepths = value == 1.0f;
            break;
        default:
            break;
    }
}

void ChorusDSPKernel::process(uint64_t numSamples, uint64_t startSample, int bus)
{
    FilterDSPKernel::process(numSamples, startSample, bus);
    if (numSamples == 0 || numSamples > maxSubBlockSamples || inputBuses.empty() || outputBuses.empty())
        return;

    applyRequestedFilterType();
    const int voices = activeVoices.load(std::memory_order_relaxed);
    const bool sameDepths = equalDepths.load(std::memory_order_relaxed);
    const int channels = std::clamp(channelCount, 0, maxChannels);
    const int n = static_cast<int>(numSamples);

    getParameterList()->renderRamps(numSamples, *buffers);
    const SubBlockParameters p = readParameterBuffers();
    connectChannels(channels);

    computeFilterFrequency(p, n);
    treatInput(p, channels, n);
    for (int c = 0; c < channels; ++c)
        renderVoices(p, c, voices, sameDepths, n);
}

void ChorusDSPKernel::connectChannels(int channels)
{
    // A host with fewer channels than the bus leaves pointers null: a missing input takes the
    // other channel's (a mono source into a stereo bus), or silence; a missing output is skipped.
    const float* const* in = inputBuses[0];
    float* const* out = outputBuses[0];
    for (int c = 0; c < maxChannels; ++c)
    {
        const auto i = static_cast<size_t>(c);
        inputs[i] = (in != nullptr && c < channels) ? in[c] : nullptr;
        outputs[i] = (out != nullptr && c < channels) ? out[c] : nullptr;
    }
    for (int c = 0; c < channels; ++c)
    {
        const auto i = static_cast<size_t>(c);
        if (inputs[i] == nullptr)
            inputs[i] = inputs[1 - i] != nullptr ? inputs[1 - i] : silence.data();
    }
}

ChorusDSPKernel::SubBlockParameters ChorusDSPKernel::readParameterBuffers()
{
    auto read = [this](int index) -> const float* { return buffers->getBuffer(static_cast<uint64_t>(index)); };
    return {read(ChorusParameter::dryWet),
            read(ChorusParameter::inputGain),
            read(ChorusParameter::inputFilterResonance),
            read(ChorusParameter::inputFilterFrequency),
            read(ChorusParameter::delayTime),
            read(ChorusParameter::delayLinesOffset),
            read(ChorusParameter::stereoWidth),
            read(ChorusParameter::feedback),
            read(ChorusParameter::modulationRate),
            read(ChorusParameter::modulationDepthLeft),
            read(ChorusParameter::modulationDepthRight)};
}

void ChorusDSPKernel::applyRequestedFilterType()
{
    const BiquadFilterType type = requestedFilterType.load(std::memory_order_relaxed);
    if (type != inputFilter->filterType)
    {
        inputFilter->filterType = type;
        inputFilter->reset();
    }
}

void ChorusDSPKernel::computeFilterFrequency(const SubBlockParameters& p, int n)
{
    // The filter designs once per chunk from the chunk's first value: with one chunk per sub-block
    // (as prepared) only the first frequency is read.
    if (inputFilter->chunkSize >= static_cast<uint64_t>(n))
        n = 1;
    float* hertz = frequencyBuffer.data();
    MulC(p.filterNote, noteToHertzExponent, hertz, n);
    Exp(hertz, hertz, n);
    MulC(hertz, noteZeroHertz, hertz, n);
    ThresholdBelow(hertz, hertz, n, lowestFilterHertz);
    // Keeps the filter design clear of the Nyquist frequency.
    ThresholdAbove_I(hertz, n, static_cast<float>(sampleRate / 2.1));
}

void ChorusDSPKernel::treatInput(const SubBlockParameters& p, int channels, int n)
{
    const auto length = static_cast<uint64_t>(n);
    std::array<float*, maxChannels> copies{};
    for (int c = 0; c < channels; ++c)
        copies[static_cast<size_t>(c)] = inputCopies[static_cast<size_t>(c)].data();

    // Every channel takes the same gain: its factors are computed once, as the gain of ones, and a
    // steady gain has a single factor.
    const GainParameters gainParameters{ParameterInput::buffered(p.inputGain)};
    if (AllEqual(p.inputGain, n))
    {
        float factor = 1.0f;
        gain->process(&factor, 1, gainParameters);
        for (int c = 0; c < channels; ++c)
            MulC(inputs[static_cast<size_t>(c)], factor, copies[static_cast<size_t>(c)], n);
    }
    else
    {
        float* factors = gainBuffer.data();
        Set(1.0f, factors, n);
        gain->process(factors, length, gainParameters);
        for (int c = 0; c < channels; ++c)
            Mul(inputs[static_cast<size_t>(c)], factors, copies[static_cast<size_t>(c)], n);
    }

    const BiquadFilterParameters filterParameters{ParameterInput::buffered(frequencyBuffer.data()),
                                                  ParameterInput::buffered(p.filterResonance),
                                                  ParameterInput::constant(0.0f)};
    inputFilter->processChannels(copies.data(), channels, length, filterParameters);
}

void ChorusDSPKernel::modulateVoice(const SubBlockParameters& p, int c, int v, int voices, bool sameDepths, int n)
{
    float* times = voiceTime(v, c);
    const auto voiceShare = static_cast<float>(v * 0.5 / voices);
    weightedSum(p.stereoWidth, static_cast<float>(c) * 0.5f, p.linesOffset, voiceShare, phaseOffsetBuffer.data(), n);

    LfoParameters lfoParameters;
    lfoParameters.rate = p.modulationRate;
    lfoParameters.phaseOffset = phaseOffsetBuffer.data();
    lfo->generate(times, static_cast<uint64_t>(n), static_cast<uint64_t>(c + 2 * v), lfoParameters);

    // T * (1 + 0.2 * depth% / 100 * lfo), milliseconds -> seconds
    const float* depth = (!sameDepths && c == 1) ? p.depthRight : p.depthLeft;
    scaledProduct(times, depth, 0.01f * modulationSwing, times, n);
    scaledMultiplyAdd(p.delayTime, times, p.delayTime, 0.001f, times, n);
}

void ChorusDSPKernel::renderVoices(const SubBlockParameters& p, int c, int voices, bool sameDepths, int n)
{
    // Each voice runs from its modulation through its delay line into the saturated sum before the
    // next starts, so its buffers are still in the cache when they are read. Voices beyond the
    // active count would be discarded; only output 0 must always run, because it advances the
    // shared phase.
    float* wet = voiceOutput(0, c);
    for (int v = 0; v < voices; ++v)
    {
        modulateVoice(p, c, v, voices, sameDepths, n);
        runDelayLine(p, c, v, n);
        if (v == 0)
            Tanh(wet, wet, n);
        else
            AddTanh_I(voiceOutput(v, c), wet, n);
    }
    MulC(wet, static_cast<float>(1.0 / std::pow(static_cast<double>(voices), 0.75)), wet, n);
    // The voices ran all the same, so the modulation and the delay lines stay in step.
    if (float* out = outputs[static_cast<size_t>(c)])
        dryWet->process(inputs[static_cast<size_t>(c)], wet, out, static_cast<uint64_t>(n), p.dryWet);
}

void ChorusDSPKernel::runDelayLine(const SubBlockParameters& p, int c, int v, int n)
{
    DelayLine& line = *delayLines[static_cast<size_t>(v)];
    DelayReader& reader = line.readers[static_cast<size_t>(c)];
    DelayRing& ring = line.rings[static_cast<size_t>(c)];
    const float* input = inputCopies[static_cast<size_t>(c)].data();
    // Chunks short enough that every sample read was written before the chunk make feedback shorter
    // than a sub-block work; a run of chunks whose reads wait for none of their writes is read and
    // written at once. Every voice of every channel has a ring of its own.
    for (int k = 0; k < n;)
    {
        float* delayed = voiceOutput(v, c) + k; // a voice outputs its delayed signal
        const int length = DelayLine::readAhead(reader, voiceTime(v, c) + k, delayed, ring, n - k, chunkLength);
        line.writeWithFeedback(delayed, p.feedback + k, input + k, length, c);
        k += length;
    }
}
