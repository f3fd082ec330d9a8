#include "ChorusDSPKernel.h"

#include "parameters/ChorusParameterList.h"
#include "vector/VectorOps.h"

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

std::vector<float> engineBuffer() { return std::vector<float>(static_cast<size_t>(engineBufferLength), 0.0f); }

int roundToInt(float value) { return static_cast<int>(std::lround(value)); }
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

    computeFilterFrequency(p, n);
    treatInput(p, channels, n);
    modulate(p, channels, voices, sameDepths, n);
    runDelayLines(p, channels, voices, n);
    mix(p, channels, voices, n);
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
    const GainParameters gainParameters{ParameterInput::buffered(p.inputGain)};
    const BiquadFilterParameters filterParameters{ParameterInput::buffered(frequencyBuffer.data()),
                                                  ParameterInput::buffered(p.filterResonance),
                                                  ParameterInput::constant(0.0f)};
    for (int c = 0; c < channels; ++c)
    {
        float* copy = inputCopies[static_cast<size_t>(c)].data();
        Copy(inputBuses[0][c], copy, n);
        gain->process(copy, length, gainParameters);
        inputFilter->process(copy, length, static_cast<uint64_t>(c), filterParameters);
    }
}

void ChorusDSPKernel::modulate(const SubBlockParameters& p, int channels, int voices, bool sameDepths, int n)
{
    const auto length = static_cast<uint64_t>(n);
    for (int c = 0; c < channels; ++c)
    {
        const float* depth = (! sameDepths && c == 1) ? p.depthRight : p.depthLeft;
        // Voices beyond the active count would be discarded; only output 0 must always run,
        // because it advances the shared phase.
        for (int v = 0; v < voices; ++v)
        {
            float* times = voiceTime(v, c);
            const auto voiceShare = static_cast<float>(v * 0.5 / voices);
            MulC(p.linesOffset, voiceShare, phaseOffsetBuffer.data(), n);
            scaleAdd(p.stereoWidth, static_cast<float>(c) * 0.5f, phaseOffsetBuffer.data(), phaseOffsetBuffer.data(), n);

            LfoParameters lfoParameters;
            lfoParameters.rate = p.modulationRate;
            lfoParameters.phaseOffset = phaseOffsetBuffer.data();
            lfo->generate(times, length, static_cast<uint64_t>(c + 2 * v), lfoParameters);

            // T * (1 + 0.2 * depth% / 100 * lfo)
            Mul(times, depth, times, n);
            MulC(times, 0.01f * modulationSwing, times, n);
            multiplyAdd(p.delayTime, times, p.delayTime, times, n);
            Copy(inputCopies[static_cast<size_t>(c)].data(), voiceOutput(v, c), n);
        }
    }
}

void ChorusDSPKernel::runDelayLines(const SubBlockParameters& p, int channels, int voices, int n)
{
    for (int c = 0; c < channels; ++c)
        for (int v = 0; v < voices; ++v)
            MulC(voiceTime(v, c), 0.001f, voiceTime(v, c), n); // milliseconds -> seconds

    // Chunks short enough that every sample read was written before the chunk, so feedback
    // shorter than a sub-block works.
    for (int k = 0; k < n; k += chunkLength)
    {
        const int length = std::min(chunkLength, n - k);
        for (int c = 0; c < channels; ++c)
        {
            for (int v = 0; v < voices; ++v)
            {
                DelayLine& line = *delayLines[static_cast<size_t>(v)];
                float* delayed = line.readBuffer.data();
                float* toWrite = line.workBuffer.data();
                float* output = voiceOutput(v, c) + k;

                DelayLine::read(line.readers[static_cast<size_t>(c)], voiceTime(v, c) + k, delayed,
                                line.rings[static_cast<size_t>(c)], length);
                Copy(delayed, toWrite, length);
                line.processFeedback(toWrite, static_cast<uint64_t>(length), static_cast<uint64_t>(c));
                multiplyAdd(p.feedback + k, toWrite, output, toWrite, length);
                line.write(toWrite, length, c);
                Copy(delayed, output, length);
            }
        }
    }
}

void ChorusDSPKernel::mix(const SubBlockParameters& p, int channels, int voices, int n)
{
    const auto wetScale = static_cast<float>(1.0 / std::pow(static_cast<double>(voices), 0.75));
    for (int c = 0; c < channels; ++c)
    {
        float* wet = voiceOutput(0, c);
        Tanh(wet, wet, n);
        for (int v = 1; v < voices; ++v)
        {
            float* voice = voiceOutput(v, c);
            Tanh(voice, voice, n);
            Add_I(voice, wet, n);
        }
        MulC(wet, wetScale, wet, n);
        dryWet->process(inputBuses[0][c], wet, outputBuses[0][c], static_cast<uint64_t>(n), p.dryWet);
    }
}
