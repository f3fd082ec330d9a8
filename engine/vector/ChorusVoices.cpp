// Compiled once per instruction set, like VectorOps.cpp; RenderChorusVoices dispatches to the best.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/vector/ChorusVoices.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include "engine/vector/ChorusVoices.h"
#include "engine/vector/RingRead-inl.h"
#include "engine/vector/VectorDispatch.h"
#include "engine/vector/VectorLanes-inl.h"
#include "engine/vector/VectorMath-inl.h"

#include <algorithm>
#include <cstring>
#include <numbers>

HWY_BEFORE_NAMESPACE();
namespace ZefrinDSP::HWY_NAMESPACE
{
namespace hn = hwy::HWY_NAMESPACE;

using VoiceTag = hn::ScalableTag<float>;
using VoiceVec = hn::Vec<VoiceTag>;
using VoiceLaneIndex = hn::Vec<hn::RebindToSigned<VoiceTag>>;
constexpr std::size_t maxVoiceLanes = hn::MaxLanes(VoiceTag());

constexpr int voiceRingGuard = 4;
// Reads trail the write position by one chunk of 64 samples, as DelayLine's do.
constexpr int voiceReadOffset = 64;

// A group of samples is a whole vector, or the sub-block's last and shorter one, whose missing
// lanes repeat its last sample so they take the same paths as the others; only its count lanes
// are stored.
template <bool kWhole>
HWY_INLINE VoiceVec LoadGroup(VoiceTag d, const float* samples, int count)
{
    if constexpr (kWhole)
        return hn::LoadU(d, samples);
    else
        return LoadTailRepeatingLast(d, samples, static_cast<std::size_t>(count));
}

template <bool kWhole>
HWY_INLINE void StoreGroup(VoiceTag d, VoiceVec v, float* samples, int count)
{
    if constexpr (kWhole)
        hn::StoreU(v, d, samples);
    else
        StoreTail(d, v, samples, static_cast<std::size_t>(count));
}

// The LFO's sine shape at the phase ramp, moved on by the voice's offset: Frac(ramp + offset + 1),
// then Sin(2 pi x - pi / 2), as Lfo::generate computes it. The phase is never negative (ramp and
// offsets are not), where Frac is x - floor(x) exactly, and the sine's argument lies within
// +-3 pi / 2, where SinOf is Highway's Sin.
HWY_INLINE VoiceVec VoiceSine(VoiceTag d, const ChorusVoice& voice, VoiceVec ramp, VoiceVec offsetOrWidth,
                              VoiceVec lines, bool steadyOffsets)
{
    auto phase = ramp;
    if (voice.shifted)
    {
        const auto offset = steadyOffsets ? hn::Set(d, voice.steadyOffset)
                                          : hn::Add(hn::Mul(offsetOrWidth, hn::Set(d, voice.widthShare)),
                                                    hn::Mul(lines, hn::Set(d, voice.linesShare)));
        phase = hn::Add(hn::Add(phase, offset), hn::Set(d, 1.0f));
        phase = hn::Sub(phase, hn::Floor(phase));
    }
    constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
    constexpr float halfPi = 0.5f * std::numbers::pi_v<float>;
    return hn::Sin(d, hn::Add(hn::Mul(phase, hn::Set(d, twoPi)), hn::Set(d, -halfPi)));
}

#if HWY_TARGET != HWY_SCALAR
using PairTag = hn::CappedTag<float, 2>;

// Two biquad sections side by side, one per lane, each computed as BiquadSection::next computes it.
struct BiquadPair
{
    using V = hn::Vec<PairTag>;

    // In registers: two scalar stores read back as one vector would wait for the stores to land.
    HWY_INLINE static V lanes(float first, float second)
    {
        const PairTag d;
        return hn::InterleaveLower(d, hn::Set(d, first), hn::Set(d, second));
    }

    HWY_INLINE void take(const BiquadSection& first, const BiquadSection& second)
    {
        b0 = lanes(first.b0, second.b0);
        b1 = lanes(first.b1, second.b1);
        b2 = lanes(first.b2, second.b2);
        a1 = lanes(first.a1, second.a1);
        a2 = lanes(first.a2, second.a2);
        z1 = lanes(first.z1, second.z1);
        z2 = lanes(first.z2, second.z2);
    }

    HWY_INLINE void give(BiquadSection& first, BiquadSection& second) const
    {
        const PairTag d;
        HWY_ALIGN float values[2];
        hn::Store(z1, d, values);
        first.z1 = values[0];
        second.z1 = values[1];
        hn::Store(z2, d, values);
        first.z2 = values[0];
        second.z2 = values[1];
    }

    HWY_INLINE V next(V in)
    {
        const V out = hn::Add(hn::Mul(b0, in), z1);
        z1 = hn::Add(hn::Sub(hn::Mul(b1, in), hn::Mul(a1, out)), z2);
        z2 = hn::Sub(hn::Mul(b2, in), hn::Mul(a2, out));
        return out;
    }

    V b0, b1, b2, a1, a2, z1, z2;
};
#endif

// The rings' shared geometry (every voice's line holds the same longest delay at the same rate),
// as vectors once per sub-block.
struct VoiceRingGeometry
{
    int capacity;
    int lastElement;
    float sampleRate;
    float minimumDelay;
    float maximumDelay;
    VoiceVec rate;
    VoiceVec shortest;
    VoiceVec longest;
};

// Where a voice's ring and reader stand while the loop runs.
struct VoiceRingRun
{
    float* data;
    int writeIndex;
    int readPosition;
};

// The voice's delayed signal at the given delay times, as LagrangeRingRead reads it from a reader
// at readPosition. When every lane's delay has the same whole part, the four points of the lanes
// lie side by side in the ring and come in four plain loads.
HWY_INLINE VoiceVec ReadVoice(VoiceTag d, const VoiceRingGeometry& ring, const VoiceRingRun& run, VoiceVec seconds,
                              VoiceLaneIndex laneIndex)
{
    const auto delay = ClampDelay(hn::Mul(seconds, ring.rate), ring.shortest, ring.longest);
    const auto whole = hn::Floor(delay);
    const int firstPosition = run.readPosition - voiceReadOffset;

    const float firstWhole = hn::GetLane(whole);
    if (HWY_LIKELY(hn::AllTrue(d, hn::Eq(whole, hn::Set(d, firstWhole)))))
    {
        // Positions below the guard's end wrap to the ring's end, all lanes or none.
        const int lanes = static_cast<int>(hn::Lanes(d));
        int first = firstPosition - static_cast<int>(firstWhole);
        if (first + lanes - 1 < voiceRingGuard)
            first += ring.capacity;
        if (HWY_LIKELY(first >= voiceRingGuard))
        {
            const float* newest = run.data + first;
            return LagrangeOf(d, hn::Sub(delay, whole), hn::LoadU(d, newest), hn::LoadU(d, newest - 1),
                              hn::LoadU(d, newest - 2), hn::LoadU(d, newest - 3));
        }
    }

    const RingReadSetup setup{run.data,      ring.lastElement, ring.capacity,     voiceRingGuard,
                              firstPosition, ring.sampleRate,  ring.minimumDelay, ring.maximumDelay};
    HWY_ALIGN float fractions[maxVoiceLanes];
    HWY_ALIGN int32_t positions[maxVoiceLanes];
    LocateLanes(d, setup, seconds, laneIndex, 0, fractions, positions);
    return InterpolateLanes(d, setup, fractions, positions);
}

// Appends count lanes to the voice's ring as DelayRing::append does: wrapping at the ring's end,
// with the guard kept equal to the ring's last four elements. Moves the reader on with the writer.
template <bool kWhole>
HWY_INLINE void AppendToVoiceRing(VoiceTag d, const VoiceRingGeometry& ring, VoiceRingRun& run, VoiceVec samples,
                                  int count)
{
    const int end = ring.capacity + voiceRingGuard;
    const int start = run.writeIndex >= end ? voiceRingGuard : run.writeIndex;
    if (HWY_LIKELY(start + count <= end))
    {
        StoreGroup<kWhole>(d, samples, run.data + start, count);
        run.writeIndex = start + count;
    }
    else
    {
        HWY_ALIGN float lanes[maxVoiceLanes];
        hn::Store(samples, d, lanes);
        const int beforeEnd = end - start;
        std::memcpy(run.data + start, lanes, static_cast<std::size_t>(beforeEnd) * sizeof(float));
        std::memcpy(run.data + voiceRingGuard, lanes + beforeEnd,
                    static_cast<std::size_t>(count - beforeEnd) * sizeof(float));
        run.writeIndex = voiceRingGuard + count - beforeEnd;
    }
    if (HWY_UNLIKELY(start + count > ring.capacity))
        std::memcpy(run.data, run.data + ring.capacity, voiceRingGuard * sizeof(float));

    run.readPosition += count;
    if (run.readPosition >= ring.capacity)
        run.readPosition -= ring.capacity;
}

// The sub-block for a fixed number of channels and voices, so that every voice's state can stay in
// registers.
template <int kChannels, int kVoices>
class ChorusVoicesRun
{
public:
    HWY_INLINE ChorusVoicesRun(VoiceTag tag, ChorusVoices& voices)
        : d(tag), s(voices), laneIndex(hn::Iota(hn::RebindToSigned<VoiceTag>(), 0)),
          ring{voices.channel[0].voice[0].capacity,
               voices.channel[0].voice[0].lastElement,
               voices.channel[0].voice[0].sampleRate,
               voices.channel[0].voice[0].minimumDelay,
               voices.channel[0].voice[0].maximumDelay,
               hn::Set(tag, voices.channel[0].voice[0].sampleRate),
               hn::Set(tag, voices.channel[0].voice[0].minimumDelay),
               hn::Set(tag, voices.channel[0].voice[0].maximumDelay)},
          treats(voices.channel[0].filter != nullptr)
    {
        for (int c = 0; c < kChannels; ++c)
        {
            for (int v = 0; v < kVoices; ++v)
            {
                const ChorusVoice& voice = s.channel[c].voice[v];
                runs[c][v] = {voice.data, voice.writeIndex, voice.readPosition};
            }
            filters[c] = treats ? *s.channel[c].filter : BiquadSection{};
        }
#if HWY_TARGET != HWY_SCALAR
        if constexpr (kChannels == 2)
            pairFilter.take(filters[0], filters[1]);
#endif
    }

    HWY_INLINE void run()
    {
        const int lanes = static_cast<int>(hn::Lanes(d));
        const int wholeGroups = s.length / lanes;
        const int tail = s.length - wholeGroups * lanes;
        if constexpr (kVoices <= 2)
        {
            // Few voices leave the filter's recursion, which no vector can shorten, as the longest
            // chain: everything else of the previous group runs beside it.
            runBesideFilter(wholeGroups, tail);
            return;
        }
        // Three passes keep every step's chain of operations short enough for the processor to
        // overlap many samples. First the treated input and every voice's delay times: the
        // filter's recursion runs beside the delay times, which do not wait for it.
        for (int k = 0; k < wholeGroups; ++k)
            treatAndPrepare<true>(k * lanes, lanes);
        if (tail > 0)
            treatAndPrepare<false>(wholeGroups * lanes, tail);
        // Then a voice at a time through its ring, which keeps its positions in registers.
        for (int c = 0; c < kChannels; ++c)
            for (int v = 0; v < kVoices; ++v)
            {
                VoiceRingRun voiceRun = runs[c][v];
                for (int k = 0; k < wholeGroups; ++k)
                    readAndWrite<true>(c, v, voiceRun, k * lanes, lanes);
                if (tail > 0)
                    readAndWrite<false>(c, v, voiceRun, wholeGroups * lanes, tail);
                runs[c][v] = voiceRun;
            }
        // Last the saturated sum and the cross-fade.
        for (int k = 0; k < wholeGroups; ++k)
            mix<true>(k * lanes, lanes);
        if (tail > 0)
            mix<false>(wholeGroups * lanes, tail);
    }

    // Group k's treated input and delay times beside group k - 1's reads, writes and mix.
    HWY_INLINE void runBesideFilter(int wholeGroups, int tail)
    {
        const int lanes = static_cast<int>(hn::Lanes(d));
        if (wholeGroups > 0)
        {
            treatAndPrepare<true>(0, lanes);
            for (int k = 1; k < wholeGroups; ++k)
            {
                treatAndPrepare<true>(k * lanes, lanes);
                finishGroup<true>((k - 1) * lanes, lanes);
            }
        }
        if (tail > 0)
            treatAndPrepare<false>(wholeGroups * lanes, tail);
        if (wholeGroups > 0)
            finishGroup<true>((wholeGroups - 1) * lanes, lanes);
        if (tail > 0)
            finishGroup<false>(wholeGroups * lanes, tail);
    }

    template <bool kWhole>
    HWY_INLINE void finishGroup(int i, int count)
    {
        for (int c = 0; c < kChannels; ++c)
            for (int v = 0; v < kVoices; ++v)
                readAndWrite<kWhole>(c, v, runs[c][v], i, count);
        mix<kWhole>(i, count);
    }

    // Hands the new positions and filter memory back.
    HWY_INLINE void store()
    {
        for (int c = 0; c < kChannels; ++c)
        {
            for (int v = 0; v < kVoices; ++v)
            {
                s.channel[c].voice[v].writeIndex = runs[c][v].writeIndex;
                s.channel[c].voice[v].readPosition = runs[c][v].readPosition;
            }
            if (treats)
            {
                s.channel[c].filter->z1 = filters[c].z1;
                s.channel[c].filter->z2 = filters[c].z2;
            }
        }
    }

    // The filters' memory after the pass.
    HWY_INLINE void collectFilters()
    {
#if HWY_TARGET != HWY_SCALAR
        if constexpr (kChannels == 2)
            pairFilter.give(filters[0], filters[1]);
#endif
    }

private:
    // The treated input of the group (gain, then the filter, the channels side by side) and every
    // voice's delay times.
    template <bool kWhole>
    HWY_INLINE void treatAndPrepare(int i, int count)
    {
        if (treats)
            treat<kWhole>(i, count);
        const auto time = LoadGroup<kWhole>(d, s.delayTimeMs + i, count);
        const auto ramp = s.phaseRamp != nullptr ? LoadGroup<kWhole>(d, s.phaseRamp + i, count) : hn::Zero(d);
        const auto width = s.steadyOffsets ? hn::Zero(d) : LoadGroup<kWhole>(d, s.stereoWidth + i, count);
        const auto lines = s.steadyOffsets ? hn::Zero(d) : LoadGroup<kWhole>(d, s.linesOffset + i, count);
        for (int c = 0; c < kChannels; ++c)
        {
            const auto depth = LoadGroup<kWhole>(d, s.channel[c].depthPercent + i, count);
            for (int v = 0; v < kVoices; ++v)
            {
                const ChorusVoice& voice = s.channel[c].voice[v];
                const auto lfo = voice.lfoValues != nullptr
                                     ? LoadGroup<kWhole>(d, voice.lfoValues + i, count)
                                     : VoiceSine(d, voice, ramp, width, lines, s.steadyOffsets);
                // T x (1 + lfo x depth x scale), as (T x swing + T), milliseconds to seconds.
                const auto swing = hn::Mul(hn::Mul(lfo, depth), hn::Set(d, s.depthScale));
                const auto seconds = hn::Mul(hn::Add(hn::Mul(time, swing), time), hn::Set(d, 0.001f));
                StoreGroup<kWhole>(d, seconds, voice.delaySeconds + i, count);
            }
        }
    }

    // The group's input times the gain, through the filter.
    template <bool kWhole>
    HWY_INLINE void treat(int i, int count)
    {
        const auto gain = s.gainFactors != nullptr ? LoadGroup<kWhole>(d, s.gainFactors + i, count)
                                                   : hn::Set(d, s.gainFactor);
#if HWY_TARGET != HWY_SCALAR
        if constexpr (kChannels == 2)
        {
            // The two channels' recursions as the two lanes of one small vector: the same operations
            // on each lane as BiquadSection::next, in half the instructions.
            HWY_ALIGN float pairs[2 * maxVoiceLanes];
            hn::StoreInterleaved2(hn::Mul(LoadGroup<kWhole>(d, s.channel[0].in + i, count), gain),
                                  hn::Mul(LoadGroup<kWhole>(d, s.channel[1].in + i, count), gain), d, pairs);
            if constexpr (kVoices <= 2)
            {
                // Beside the filter each sample goes straight to its channel: gathering the group
                // for one vector store would read it back at once from many small stores and wait
                // for all of them to land, where the next group's recursion should be running. The
                // treated input is read a group later. With more voices the filter runs in a pass
                // of its own, where fewer stores are the better trade.
                float* left = s.channel[0].treated + i;
                float* right = s.channel[1].treated + i;
                for (int j = 0; j < count; ++j)
                {
                    const auto treated = pairFilter.next(hn::LoadU(pairTag, pairs + 2 * j));
                    left[j] = hn::GetLane(treated);
                    right[j] = hn::ExtractLane(treated, 1);
                }
                return;
            }
            for (int j = 0; j < count; ++j)
                hn::StoreU(pairFilter.next(hn::LoadU(pairTag, pairs + 2 * j)), pairTag, pairs + 2 * j);
            VoiceVec left;
            VoiceVec right;
            hn::LoadInterleaved2(d, pairs, left, right);
            StoreGroup<kWhole>(d, left, s.channel[0].treated + i, count);
            StoreGroup<kWhole>(d, right, s.channel[1].treated + i, count);
            return;
        }
#endif
        HWY_ALIGN float treated[maxVoiceLanes];
        for (int c = 0; c < kChannels; ++c)
        {
            hn::Store(hn::Mul(LoadGroup<kWhole>(d, s.channel[c].in + i, count), gain), d, treated);
            for (int j = 0; j < count; ++j)
                treated[j] = filters[c].next(treated[j]);
            StoreGroup<kWhole>(d, hn::Load(d, treated), s.channel[c].treated + i, count);
        }
    }

    // One voice's read and its write with feedback; the delayed signal goes to the voice's buffer.
    template <bool kWhole>
    HWY_INLINE void readAndWrite(int c, int v, VoiceRingRun& voiceRun, int i, int count)
    {
        ChorusChannel& channel = s.channel[c];
        ChorusVoice& voice = channel.voice[v];
        const auto seconds = LoadGroup<kWhole>(d, voice.delaySeconds + i, count);
        const auto delayed = ReadVoice(d, ring, voiceRun, seconds, laneIndex);
        const auto feedback = LoadGroup<kWhole>(d, s.feedback + i, count);
        const auto input = LoadGroup<kWhole>(d, channel.treated + i, count);
        AppendToVoiceRing<kWhole>(d, ring, voiceRun, hn::Add(hn::Mul(feedback, delayed), input), count);
        StoreGroup<kWhole>(d, delayed, voice.delayed + i, count);
    }

    // The voices' saturated sum, scaled, and the cross-fade into the output.
    template <bool kWhole>
    HWY_INLINE void mix(int i, int count)
    {
        const auto percent = s.mixPercent != nullptr ? LoadGroup<kWhole>(d, s.mixPercent + i, count) : hn::Zero(d);
        for (int c = 0; c < kChannels; ++c)
        {
            ChorusChannel& channel = s.channel[c];
            VoiceVec wet = FastTanhOf(d, LoadGroup<kWhole>(d, channel.voice[0].delayed + i, count));
            for (int v = 1; v < kVoices; ++v)
                wet = hn::Add(FastTanhOf(d, LoadGroup<kWhole>(d, channel.voice[v].delayed + i, count)), wet);
            wet = hn::Mul(wet, hn::Set(d, s.wetScale));
            if (s.mixPercent == nullptr)
                StoreGroup<kWhole>(d, wet, channel.wet + i, count);
            else if (channel.out != nullptr)
                StoreGroup<kWhole>(d, CentreFullCrossfadeOf(d, LoadGroup<kWhole>(d, channel.in + i, count), wet, percent),
                                   channel.out + i, count);
        }
    }

    const VoiceTag d;
    ChorusVoices& s;
    const VoiceLaneIndex laneIndex;
    const VoiceRingGeometry ring;
    const bool treats;
    VoiceRingRun runs[kChannels][kVoices];
    BiquadSection filters[kChannels];
#if HWY_TARGET != HWY_SCALAR
    const PairTag pairTag;
    BiquadPair pairFilter;
#endif
};

template <int kChannels, int kVoices>
HWY_NOINLINE void RenderChorusVoicesFor(VoiceTag d, ChorusVoices& s)
{
    ChorusVoicesRun<kChannels, kVoices> pass(d, s);
    pass.run();
    pass.collectFilters();
    pass.store();
}

template <int kChannels>
void RenderChorusChannelsFor(VoiceTag d, ChorusVoices& s)
{
    switch (s.voices)
    {
        case 1: RenderChorusVoicesFor<kChannels, 1>(d, s); break;
        case 2: RenderChorusVoicesFor<kChannels, 2>(d, s); break;
        case 3: RenderChorusVoicesFor<kChannels, 3>(d, s); break;
        case 4: RenderChorusVoicesFor<kChannels, 4>(d, s); break;
        default: break;
    }
}

void RenderChorusVoicesKernel(ChorusVoices& s)
{
    if (s.length <= 0)
        return;
    const VoiceTag d;
    if (s.channels == 1)
        RenderChorusChannelsFor<1>(d, s);
    else if (s.channels == 2)
        RenderChorusChannelsFor<2>(d, s);
}
} // namespace ZefrinDSP::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace ZefrinDSP
{
HWY_EXPORT(RenderChorusVoicesKernel);

void RenderChorusVoices(ChorusVoices& voices) { ZEFRIN_DISPATCH(RenderChorusVoicesKernel)(voices); }
} // namespace ZefrinDSP
#endif // HWY_ONCE
