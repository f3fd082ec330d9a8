#include "engine/kernel/ChorusDSPKernel.h"

#include "engine/parameters/ChorusParameterList.h"
#include "engine/parameters/ParameterRounding.h"
#include "engine/vector/ChorusVoices.h"
#include "engine/vector/VectorOps.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <typeinfo>
#include <utility>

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

constexpr int maxVoiceCount = 4;

// 1 / voices^0.75, formed in double precision.
float wetScaleOf(int voices) { return static_cast<float>(1.0 / std::pow(static_cast<double>(voices), 0.75)); }

// Made when the library loads, so the audio thread only reads it.
const std::array<float, maxVoiceCount + 1> wetScales = [] {
    std::array<float, maxVoiceCount + 1> table{};
    for (int voices = 1; voices <= maxVoiceCount; ++voices)
        table[static_cast<size_t>(voices)] = wetScaleOf(voices);
    return table;
}();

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
    const auto length = static_cast<size_t>(engineBufferLength);
    // A cache line between buffers: buffers a multiple of 4 KiB apart would make the processor
    // take loads from one for stores to another at the same index.
    const size_t stride = length + 16;
    constexpr size_t arenaBuffers = maxChannels + 8 + 8 + 4 + maxChannels;
    bufferArena = ScratchFloats(arenaBuffers * stride);
    float* next = bufferArena.data();
    const auto take = [&next, stride] { return std::exchange(next, next + stride); };
    for (auto& buffer : voiceOutputs)
        buffer = take();
    for (auto& buffer : voiceTimes)
        buffer = take();
    frequencyBuffer = take();
    phaseOffsetBuffer = take();
    gainBuffer = take();
    silence = take();
    std::fill_n(silence, length, 0.0f);

    bindParameterList(std::make_unique<ChorusParameterList>());
    buffers->ensureEntries(static_cast<uint64_t>(ChorusParameter::count));

    vectorLibraryInit();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    seedRandom(static_cast<uint32_t>(now.count()));

    for (auto& copy : inputCopies)
        copy = take();
    for (auto& copy : limitedInputs)
        copy = take();

    applyDefaultValues();
}

ChorusDSPKernel::~ChorusDSPKernel() = default;

void ChorusDSPKernel::resetState()
{
    // Nothing the earlier sound left in the filter or the delay lines carries over.
    inputFilter->clearMemory();
    for (auto& line : delayLines)
        line->reset();
}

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
    // The filter's frequency limit follows the rate.
    lastFilterNote = std::numeric_limits<float>::quiet_NaN();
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
    limitInput(channels, n);

    computeFilterFrequency(p, n);
    if (rendersVoicesInOnePass(channels, voices))
    {
        renderVoicesInOnePass(p, channels, voices, sameDepths, n);
    }
    else
    {
        treatInput(p, channels, n);
        for (int c = 0; c < channels; ++c)
            renderVoices(p, c, voices, sameDepths, n);
    }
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
            inputs[i] = inputs[1 - i] != nullptr ? inputs[1 - i] : silence;
    }
}

void ChorusDSPKernel::limitInput(int channels, int n)
{
    // One such sample would stay in the filter and feed back through the delay lines for good.
    // Input within the limit, nearly always, costs one check per channel and is used as it is.
    for (int c = 0; c < channels; ++c)
    {
        const auto i = static_cast<size_t>(c);
        if (!AllWithin(inputs[i], n, loudestInput))
        {
            ZeroNonFiniteAndClamp(inputs[i], limitedInputs[i], n, loudestInput);
            inputs[i] = limitedInputs[i];
        }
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
            read(ChorusParameter::modulationDepthRight),
            buffers->isSteady(ChorusParameter::inputGain),
            buffers->isSteady(ChorusParameter::stereoWidth) && buffers->isSteady(ChorusParameter::delayLinesOffset)};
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
    {
        // The same note gives the same frequency, which frequencyBuffer still holds.
        if (p.filterNote[0] == lastFilterNote)
            return;
        lastFilterNote = p.filterNote[0];
        n = 1;
    }
    else
    {
        lastFilterNote = std::numeric_limits<float>::quiet_NaN();
    }
    float* hertz = frequencyBuffer;
    MulC(p.filterNote, noteToHertzExponent, hertz, n);
    Exp(hertz, hertz, n);
    MulC(hertz, noteZeroHertz, hertz, n);
    ThresholdBelow(hertz, hertz, n, lowestFilterHertz);
    // Keeps the filter design clear of the Nyquist frequency.
    ThresholdAbove_I(hertz, n, static_cast<float>(sampleRate / 2.1));
}

const float* ChorusDSPKernel::inputGainFactors(const SubBlockParameters& p, int n)
{
    // Every channel takes the same gain: its factors are computed once, as the gain of ones, and a
    // steady gain has a single factor (the same as each of its samples would get), kept while the
    // gain stands still.
    const GainParameters gainParameters{ParameterInput::buffered(p.inputGain)};
    if (p.steadyGain)
    {
        if (!(p.inputGain[0] == lastGainDecibels))
        {
            lastGainFactor = 1.0f;
            gain->process(&lastGainFactor, 1, gainParameters);
            lastGainDecibels = p.inputGain[0];
        }
        return nullptr;
    }
    float* factors = gainBuffer;
    Set(1.0f, factors, n);
    gain->process(factors, static_cast<uint64_t>(n), gainParameters);
    return factors;
}

BiquadFilterParameters ChorusDSPKernel::inputFilterParameters(const SubBlockParameters& p) const
{
    return {ParameterInput::buffered(frequencyBuffer), ParameterInput::buffered(p.filterResonance),
            ParameterInput::constant(0.0f)};
}

void ChorusDSPKernel::treatInput(const SubBlockParameters& p, int channels, int n)
{
    std::array<float*, maxChannels> copies{};
    const float* factors = inputGainFactors(p, n);
    for (int c = 0; c < channels; ++c)
    {
        const auto i = static_cast<size_t>(c);
        copies[i] = inputCopies[i];
        if (factors == nullptr)
            MulC(inputs[i], lastGainFactor, copies[i], n);
        else
            Mul(inputs[i], factors, copies[i], n);
    }
    inputFilter->processChannels(copies.data(), channels, static_cast<uint64_t>(n), inputFilterParameters(p));
}

void ChorusDSPKernel::modulateVoice(const SubBlockParameters& p, int c, int v, int voices, bool sameDepths, int n)
{
    float* times = voiceTime(v, c);
    const auto voiceShare = static_cast<float>(v * 0.5 / voices);
    weightedSum(p.stereoWidth, static_cast<float>(c) * 0.5f, p.linesOffset, voiceShare, phaseOffsetBuffer, n);

    LfoParameters lfoParameters;
    lfoParameters.rate = p.modulationRate;
    lfoParameters.phaseOffset = phaseOffsetBuffer;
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
            FastTanh(wet, wet, n);
        else
            AddFastTanh_I(voiceOutput(v, c), wet, n);
    }
    MulC(wet, wetScale(voices), wet, n);
    mixChannel(p, c, n);
}

float ChorusDSPKernel::wetScale(int voices) const
{
    return voices >= 1 && voices <= maxVoiceCount ? wetScales[static_cast<size_t>(voices)] : wetScaleOf(voices);
}

void ChorusDSPKernel::mixChannel(const SubBlockParameters& p, int c, int n)
{
    // A channel without an output still ran its voices, so the modulation and the delay lines stay
    // in step.
    if (float* out = outputs[static_cast<size_t>(c)])
        dryWet->process(inputs[static_cast<size_t>(c)], voiceOutput(0, c), out, static_cast<uint64_t>(n), p.dryWet);
}

bool ChorusDSPKernel::rendersVoicesInOnePass(int channels, int voices) const
{
    if (channels < 1 || chunkLength != DelayLine::chunkLength)
        return false;
    for (int v = 0; v < voices; ++v)
    {
        const DelayLine& line = *delayLines[static_cast<size_t>(v)];
        // A line of a class that shapes its feedback needs the hook the one pass leaves out.
        if (typeid(line) != typeid(DelayLine) || line.rings.size() < static_cast<size_t>(channels)
            || line.readers.size() < static_cast<size_t>(channels))
            return false;
        // The pass takes every ring's size and every reader's rate from the first.
        const DelayLine& first = *delayLines[0];
        for (int c = 0; c < channels; ++c)
        {
            const auto i = static_cast<size_t>(c);
            if (!line.rings[i].valid || line.rings[i].capacity != first.rings[0].capacity
                || line.readers[i].sampleRate != first.readers[0].sampleRate
                || line.readers[i].minimumDelay != first.readers[0].minimumDelay)
                return false;
        }
    }
    return true;
}

void ChorusDSPKernel::renderVoicesInOnePass(const SubBlockParameters& p, int channels, int voices, bool sameDepths,
                                            int n)
{
    // The kernel's own pass: every field it reads is set below, so nothing is built per sub-block.
    ZefrinDSP::ChorusVoices& pass = voicePass;
    pass.length = n;
    pass.channels = channels;
    pass.voices = voices;

    // The input filter runs inside the pass when it is one section designed once for the whole
    // sub-block, as the chorus prepares it; otherwise the input is treated beforehand.
    const BiquadFilterParameters filterParameters = inputFilterParameters(p);
    bool filterInPass = true;
    for (int c = 0; c < channels; ++c)
    {
        const auto i = static_cast<size_t>(c);
        pass.channel[i].filter = inputFilter->sectionForWholeChunk(i, static_cast<uint64_t>(n), filterParameters);
        filterInPass = filterInPass && pass.channel[i].filter != nullptr;
    }
    pass.gainFactors = nullptr;
    if (filterInPass)
    {
        pass.gainFactors = inputGainFactors(p, n);
        pass.gainFactor = lastGainFactor;
    }
    else
    {
        for (auto& channel : pass.channel)
            channel.filter = nullptr;
        treatInput(p, channels, n);
    }

    // The chorus's own LFO (a free sine without smoothing) is computed inside the pass from the
    // phase ramp output 0 starts; any other setting generates every output as the chain does.
    const bool sineFromRamp = lfo->shape == LfoShape::sine && !lfo->smoothing
                              && !(lfo->syncMode == LfoSyncMode::tempo && lfo->perSample);
    pass.phaseRamp = nullptr;
    if (sineFromRamp)
    {
        // Output 0's offset: stereo width x 0 + lines offset x 0.
        static constexpr float noOffset = 0.0f;
        LfoParameters first;
        first.rate = p.modulationRate;
        first.phaseOffset = &noOffset;
        pass.phaseRamp = lfo->advancePhaseRamp(static_cast<uint64_t>(n), first);
    }
    pass.stereoWidth = p.stereoWidth;
    pass.linesOffset = p.linesOffset;
    pass.steadyOffsets = p.steadyOffsets;
    pass.depthScale = 0.01f * modulationSwing;
    pass.delayTimeMs = p.delayTime;
    pass.feedback = p.feedback;
    pass.wetScale = wetScale(voices);
    // DryWet's setting in the chorus; another one mixes afterwards.
    const bool mixInPass = dryWet->centreFull && !dryWet->shapeGains;
    pass.mixPercent = mixInPass ? p.dryWet : nullptr;

    for (int c = 0; c < channels; ++c)
    {
        ZefrinDSP::ChorusChannel& channel = pass.channel[static_cast<size_t>(c)];
        channel.in = inputs[static_cast<size_t>(c)];
        channel.out = outputs[static_cast<size_t>(c)];
        channel.treated = inputCopies[static_cast<size_t>(c)];
        channel.depthPercent = (!sameDepths && c == 1) ? p.depthRight : p.depthLeft;
        channel.wet = voiceOutput(0, c);
        for (int v = 0; v < voices; ++v)
        {
            ZefrinDSP::ChorusVoice& voice = channel.voice[v];
            delayLines[static_cast<size_t>(v)]->viewVoice(c, voice);
            voice.widthShare = static_cast<float>(c) * 0.5f;
            voice.linesShare = static_cast<float>(v * 0.5 / voices);
            voice.delaySeconds = voiceTime(v, c);
            voice.delayed = voiceOutput(v, c);
            if (sineFromRamp)
            {
                // The LFO shifts by the offset at a block's first sample: output 0 only backwards,
                // every other output only forwards.
                const float offset = p.stereoWidth[0] * voice.widthShare + p.linesOffset[0] * voice.linesShare;
                voice.steadyOffset = offset;
                voice.shifted = (c == 0 && v == 0) ? offset < 0.0f : offset >= 0.0f;
                voice.lfoValues = nullptr;
            }
            else
            {
                // Output c + 2v, in the chain's order; the pass turns these into delay times before
                // it writes any wet signal.
                float* lfoValues = voiceOutput(v, c);
                weightedSum(p.stereoWidth, voice.widthShare, p.linesOffset, voice.linesShare,
                            phaseOffsetBuffer, n);
                LfoParameters lfoParameters;
                lfoParameters.rate = p.modulationRate;
                lfoParameters.phaseOffset = phaseOffsetBuffer;
                lfo->generate(lfoValues, static_cast<uint64_t>(n), static_cast<uint64_t>(c + 2 * v), lfoParameters);
                voice.lfoValues = lfoValues;
            }
        }
    }

    ZefrinDSP::RenderChorusVoices(pass);

    for (int c = 0; c < channels; ++c)
    {
        for (int v = 0; v < voices; ++v)
            delayLines[static_cast<size_t>(v)]->adoptVoiceView(c, pass.channel[static_cast<size_t>(c)].voice[v]);
        if (filterInPass)
            inputFilter->afterSection(static_cast<uint64_t>(c));
        if (!mixInPass)
            mixChannel(p, c, n);
    }
}
void ChorusDSPKernel::runDelayLine(const SubBlockParameters& p, int c, int v, int n)
{
    DelayLine& line = *delayLines[static_cast<size_t>(v)];
    DelayReader& reader = line.readers[static_cast<size_t>(c)];
    DelayRing& ring = line.rings[static_cast<size_t>(c)];
    const float* input = inputCopies[static_cast<size_t>(c)];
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
