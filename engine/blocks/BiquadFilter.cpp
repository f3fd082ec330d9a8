/*
 * Designs second-order coefficients from frequency, resonance and gain, and runs them through
 * ZefrinDSP sections. Each section and channel has its own state, stored at section × channelCount
 * + channel. prepare builds those states and must run before any processing. process and
 * processChannels cut the block into chunks, redesign only when an input, the type or the sample
 * rate changed, and run every section over the samples in place.
 */
#include "engine/blocks/BiquadFilter.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <numbers>

namespace
{
double wide(float x) { return static_cast<double>(x); }
float narrow(double x) { return static_cast<float>(x); }

void setCoefficients(BiquadCoefficients& c, float b0, float b1, float b2, float a1, float a2)
{
    c.b0 = b0;
    c.b1 = b1;
    c.b2 = b2;
    c.a1 = a1;
    c.a2 = a2;
}

// Shared intermediate values of one design; the precision of each follows the formulas the
// filter displays draw from, so that the sound and the drawing agree.
struct DesignTerms
{
    float K;   // tan(pi f / fs)
    float KK;  // K^2
    float KQ;  // K / Q
    float V;   // 10^(|gain input| / 20)
    float S;   // sqrt(2V) K
    double W;  // sqrt(2) K
};

// A boost puts the shelf polynomial over the plain one, 1 ± sqrt(2)K + K², and a cut turns the
// fraction over, so a boost and a cut of equal size are inverses in exact arithmetic. Each branch
// divides by its denominator's leading term, which gives a0 = 1.
void designShelf(BiquadCoefficients& c, const DesignTerms& t, bool boost, bool lowShelf)
{
    const float V = t.V;
    // The shelf's own polynomial is the numerator of a boost and the denominator of a cut.
    const float shelfCentre = lowShelf ? 2.0f * (V * t.KK - 1.0f) : 2.0f * (t.KK - V);
    const float shelfOuterPlus = lowShelf ? 1.0f + t.S + V * t.KK : V + t.S + t.KK;
    const float shelfOuterMinus = lowShelf ? 1.0f - t.S + V * t.KK : V - t.S + t.KK;
    const float plainCentre = 2.0f * (t.KK - 1.0f);
    const double plainOuterPlus = 1.0 + t.W + wide(t.KK);
    const double plainOuterMinus = 1.0 - t.W + wide(t.KK);
    if (boost)
    {
        const double M = 1.0 / plainOuterPlus;
        setCoefficients(c, narrow(wide(shelfOuterPlus) * M), narrow(wide(shelfCentre) * M),
                        narrow(wide(shelfOuterMinus) * M), narrow(wide(plainCentre) * M),
                        narrow(plainOuterMinus * M));
    }
    else
    {
        const float M = 1.0f / shelfOuterPlus;
        setCoefficients(c, narrow(plainOuterPlus * wide(M)), plainCentre * M, narrow(plainOuterMinus * wide(M)),
                        shelfCentre * M, shelfOuterMinus * M);
    }
}

// A boost puts V·K/Q in the numerator and K/Q in the denominator, and a cut swaps them; b1 and a1
// are the same centre term. At 6 dB, V is about 1.995, so the centre frequency is raised or
// lowered by about that factor.
void designPeaking(BiquadCoefficients& c, const DesignTerms& t, bool boost)
{
    const float plain = t.KQ;
    const float scaled = t.V * t.KQ;
    const float numeratorTerm = boost ? scaled : plain;
    const float denominatorTerm = boost ? plain : scaled;
    const float M = 1.0f / (1.0f + denominatorTerm + t.KK);
    const float centre = 2.0f * (t.KK - 1.0f) * M;
    setCoefficients(c, (1.0f + numeratorTerm + t.KK) * M, centre, (1.0f - numeratorTerm + t.KK) * M, centre,
                    (1.0f - denominatorTerm + t.KK) * M);
}
} // namespace

// Allocates working memory for one section once; the section built into it is reused until the
// taps change.
IPPBiquadState::IPPBiquadState() : workBuffer(ZefrinDSP::AlignedAlloc(ZefrinDSP::BiquadStateSize(1))) {}

IPPBiquadState::~IPPBiquadState() { ZefrinDSP::AlignedFree(workBuffer); }

void IPPBiquadState::filter(float* signal, int numSamples, const BiquadCoefficients& c)
{
    ZefrinDSP::BiquadFilter_I(signal, numSamples, sectionFor(c));
}

ZefrinDSP::BiquadSectionState* IPPBiquadState::sectionFor(const BiquadCoefficients& c)
{
    // Rebuilding for the same taps would give the same section: it already holds its memory.
    if (section != nullptr)
    {
        const ZefrinDSP::BiquadSection& built = ZefrinDSP::BiquadSectionAt(section, 0);
        // The comparison is bit for bit: 0.0 and -0.0 count as different, and a NaN tap matches
        // itself, where == would rebuild on every call.
        const auto same = [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };
        if (same(built.b0, c.b0) && same(built.b1, c.b1) && same(built.b2, c.b2) && same(built.a1, c.a1)
            && same(built.a2, c.a2))
            return section;
    }
    // A rebuild keeps the current delay values, so new taps continue from the signal's history
    // rather than from silence; the first build starts from zeros.
    float delayValues[2] = {0.0f, 0.0f};
    if (section != nullptr)
        ZefrinDSP::BiquadGetDelayLine(section, delayValues);
    const float taps[6] = {c.b0, c.b1, c.b2, 1.0f, c.a1, c.a2};
    ZefrinDSP::BiquadInit(&section, taps, 1, delayValues, workBuffer);
    return section;
}

BiquadFilter::BiquadFilter(BiquadFilterType type) : filterType(type), lastType(type) {}

void BiquadFilter::prepare(int numChannels, double newSampleRate)
{
    ProcessBlock::prepare(numChannels, newSampleRate);
    const float rate = narrow(newSampleRate);
    // A new sample rate forces a redesign even when the inputs stay the same, since K depends on
    // the rate.
    if (rate != coefficients.sampleRate)
        dirty = true;
    coefficients.sampleRate = rate;
    states.clear();
    // Builds fresh states for every channel of every allocated section, and a negative count
    // builds none. Two channels and three sections give six states, with channel 1 of section 2 at
    // index 5.
    const int stateCount = std::max(numChannels, 0) * std::max(allocatedSections, 0);
    states.reserve(static_cast<std::size_t>(stateCount));
    for (int i = 0; i < stateCount; ++i)
        states.push_back(std::make_unique<IPPBiquadState>());
}

void BiquadFilter::reset()
{
    for (auto& state : states)
        state->reset();
}

void BiquadFilter::clearMemory()
{
    for (auto& state : states)
        state->clear();
}

bool BiquadFilter::hasState(uint64_t channel) const
{
    return channel < static_cast<uint64_t>(std::max(channelCount, 0)) && channel < states.size();
}

uint64_t BiquadFilter::chunkLength(uint64_t numSamples, const BiquadFilterParameters& p) const
{
    // Per-sample inputs are followed once per chunk; constant ones need a single design.
    const bool followsBuffers = p.frequency.useBuffer && p.resonance.useBuffer;
    // Chunks are used only when both frequency and resonance come from buffers, and a chunkSize of
    // 0 counts as 1. With chunkSize 32 and 100 samples the chunks are 32, 32, 32 and 4; otherwise
    // the whole block uses the first sample's inputs.
    return followsBuffers ? std::min(std::max<uint64_t>(chunkSize, 1), numSamples) : numSamples;
}

void BiquadFilter::process(float* signal, uint64_t numSamples, uint64_t channel, const BiquadFilterParameters& p)
{
    // A channel without state stops debug builds; release builds return and leave the signal
    // unfiltered.
    assert(hasState(channel) && "BiquadFilter: channel without state");
    if (!hasState(channel))
        return;

    const uint64_t chunk = chunkLength(numSamples, p);
    for (uint64_t start = 0; start < numSamples; start += chunk)
    {
        const uint64_t length = std::min(chunk, numSamples - start);
        updateCoefficients(p.frequency.at(start), p.resonance.at(start), p.gain.at(start));
        filterChunk(signal + start, static_cast<int>(length), channel);
    }
}

void BiquadFilter::processChannels(float* const* signals, int numChannels, uint64_t numSamples,
                                   const BiquadFilterParameters& p)
{
    const auto channels = static_cast<uint64_t>(std::max(numChannels, 0));
    // Checking the highest channel covers the lower ones. Channels are filtered in pairs, with an
    // odd last one alone, so three channels go as 0 and 1, then 2.
    assert((channels == 0 || hasState(channels - 1)) && "BiquadFilter: channel without state");
    if (channels == 0 || !hasState(channels - 1))
        return;

    // Every channel's chunk sees the same inputs, so one design per chunk serves them all, as it
    // does when the channels are processed one after another.
    const uint64_t chunk = chunkLength(numSamples, p);
    for (uint64_t start = 0; start < numSamples; start += chunk)
    {
        const auto length = static_cast<int>(std::min(chunk, numSamples - start));
        updateCoefficients(p.frequency.at(start), p.resonance.at(start), p.gain.at(start));
        uint64_t c = 0;
        for (; c + 2 <= channels; c += 2)
            filterChunkPair(signals[c] + start, signals[c + 1] + start, length, c);
        if (c < channels)
            filterChunk(signals[c] + start, length, c);
    }
}

ZefrinDSP::BiquadSection* BiquadFilter::sectionForWholeChunk(uint64_t channel, uint64_t numSamples,
                                                             const BiquadFilterParameters& p)
{
    // Hands out the channel's single section, designed from the block's first inputs, only when
    // one design covers the whole block; otherwise it returns null. After running the section, the
    // caller calls afterSection, matching the afterBlock call that filterChunk makes after each
    // filter.
    if (numSamples == 0 || sections != 1 || allocatedSections < 1 || !hasState(channel)
        || chunkLength(numSamples, p) < numSamples)
        return nullptr;
    updateCoefficients(p.frequency.at(0), p.resonance.at(0), p.gain.at(0));
    return &ZefrinDSP::BiquadSectionAt(states[channel]->sectionFor(coefficients), 0);
}

void BiquadFilter::afterSection(uint64_t channel) { states[channel]->afterBlock(); }

void BiquadFilter::updateCoefficients(float frequency, float resonance, float gain)
{
    // Comparisons are exact: any change in an input or the type, or the dirty flag set by prepare,
    // triggers a redesign; otherwise the taps stay as they are.
    if (!dirty && frequency == lastFrequency && resonance == lastResonance && gain == lastGain &&
        filterType == lastType)
        return;
    designCoefficients(coefficients, frequency, resonance, gain, filterType);
    lastFrequency = frequency;
    lastResonance = resonance;
    lastGain = gain;
    lastType = filterType;
    dirty = false;
}

void BiquadFilter::filterChunk(float* signal, int numSamples, uint64_t channel)
{
    const std::size_t channels = static_cast<std::size_t>(channelCount);
    const int usableSections = std::min(sections, allocatedSections);
    // Sections run one after another over the same buffer, all with the same coefficients; a
    // sections value above the allocated count is capped.
    for (int s = 0; s < usableSections; ++s)
    {
        BiquadState& state = *states[static_cast<std::size_t>(s) * channels + channel];
        state.filter(signal, numSamples, coefficients);
        state.afterBlock();
    }
}

void BiquadFilter::filterChunkPair(float* first, float* second, int numSamples, uint64_t firstChannel)
{
    const std::size_t channels = static_cast<std::size_t>(channelCount);
    const int usableSections = std::min(sections, allocatedSections);
    for (int s = 0; s < usableSections; ++s)
    {
        // index and index + 1 hold the same section of two adjacent channels, which are filtered
        // together in one call.
        const std::size_t index = static_cast<std::size_t>(s) * channels + firstChannel;
        BiquadState& firstState = *states[index];
        BiquadState& secondState = *states[index + 1];
        ZefrinDSP::BiquadFilterPair_I(first, firstState.sectionFor(coefficients), second,
                                      secondState.sectionFor(coefficients), numSamples);
        firstState.afterBlock();
        secondState.afterBlock();
    }
}

void BiquadFilter::designCoefficients(BiquadCoefficients& c, float frequency, float resonance, float gain,
                                      BiquadFilterType type)
{
    DesignTerms t{};
    // K = tan(pi f / fs), so 1000 Hz at 48000 Hz gives about 0.0655. Resonance is in decibels: 0
    // gives Q = 1, and 6 gives Q of about 2. Peaking takes V from gain, while the shelves take
    // both V and the boost or cut sign from resonance.
    t.K = std::tan(narrow(std::numbers::pi * wide(frequency) / wide(c.sampleRate)));
    const float Q = narrow(std::pow(10.0, wide(resonance) * 0.05));
    const float gainInput = type == BiquadFilterType::peaking ? gain : resonance;
    t.V = narrow(std::pow(10.0, std::fabs(wide(gainInput)) / 20.0));
    t.KK = t.K * t.K;
    t.KQ = t.K / Q;
    t.S = std::sqrt(2.0f * t.V) * t.K;
    t.W = std::numbers::sqrt2 * wide(t.K);

    // N, a1 and a2 form the Q-based denominator that the pass, notch and all-pass types share.
    const float N = 1.0f / (1.0f + t.KQ + t.KK);
    const float a1 = 2.0f * (t.KK - 1.0f) * N;
    const float a2 = (1.0f - t.KQ + t.KK) * N;
    switch (type)
    {
        case BiquadFilterType::lowPass:
            setCoefficients(c, t.KK * N, 2.0f * t.KK * N, t.KK * N, a1, a2);
            break;
        case BiquadFilterType::highPass:
            setCoefficients(c, N, -2.0f * N, N, a1, a2);
            break;
        case BiquadFilterType::bandPass:
            setCoefficients(c, t.KQ * N, 0.0f, -t.KQ * N, a1, a2);
            break;
        case BiquadFilterType::notch:
            setCoefficients(c, (1.0f + t.KK) * N, a1, (1.0f + t.KK) * N, a1, a2);
            break;
        case BiquadFilterType::peaking:
            designPeaking(c, t, gain >= 0.0f);
            break;
        case BiquadFilterType::lowShelf:
        case BiquadFilterType::highShelf:
            designShelf(c, t, resonance >= 0.0f, type == BiquadFilterType::lowShelf);
            break;
        case BiquadFilterType::allPass:
            // All-pass mirrors the denominator: b0 = a2, b1 = a1, and b2 = 1, since (1 + KQ +
            // KK)·N equals 1.
            setCoefficients(c, a2, a1, (1.0f + t.KQ + t.KK) * N, a1, a2);
            break;
        default:
            break;
    }
}
