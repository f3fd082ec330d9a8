// Second-order IIR sections. A recursive filter does not vectorise, so this is a tight scalar loop,
// compiled for the baseline instruction set only: the same results on every processor.
#include "engine/vector/VectorOps.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>

namespace ZefrinDSP
{
// Header placed at the start of the work buffer; its sections follow it at sectionsOffset in one
// contiguous array.
struct BiquadSectionState
{
    using Section = BiquadSection;

    int sectionCount;
    // Null when there are no sections.
    Section* sections;
};

namespace
{
// Each section reads six taps as b0, b1, b2, a0, a1, a2 and keeps two delays, z1 then z2.
constexpr int tapsPerSection = 6;
constexpr int delaysPerSection = 2;

// The sections follow the header in the work buffer.
constexpr std::size_t sectionsOffset =
    (sizeof(BiquadSectionState) + alignof(BiquadSectionState::Section) - 1) / alignof(BiquadSectionState::Section) *
    alignof(BiquadSectionState::Section);

BiquadSectionState::Section sectionFromTaps(const float* taps, const float* delays)
{
    const float z1 = delays != nullptr ? delays[0] : 0.0f;
    const float z2 = delays != nullptr ? delays[1] : 0.0f;
    const float a0 = taps[3];
    // An a0 of 1 skips the division; otherwise every coefficient is divided by a0, e.g. taps 2, 0,
    // 0, 2, 1, 0 give b0 1 and a1 0.5. The all-zero section also clears its delays.
    if (a0 == 1.0f)
        return {taps[0], taps[1], taps[2], taps[4], taps[5], z1, z2};
    // Without a usable a0 there is no filter; silence is safer than inf or NaN reaching the output.
    if (a0 == 0.0f || !std::isfinite(a0))
        return {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    return {taps[0] / a0, taps[1] / a0, taps[2] / a0, taps[4] / a0, taps[5] / a0, z1, z2};
}
} // namespace

int BiquadStateSize(int sections)
{
    // Negative counts size for the header alone.
    const auto count = static_cast<std::size_t>(sections > 0 ? sections : 0);
    return static_cast<int>(sectionsOffset + count * sizeof(BiquadSectionState::Section));
}

void* AlignedAlloc(int bytes)
{
    if (bytes < 0)
        throw std::bad_alloc();
    // The 64 here must match AlignedFree's, since aligned delete needs the alignment used to
    // allocate.
    return ::operator new(static_cast<std::size_t>(bytes), std::align_val_t{64});
}

void AlignedFree(void* buffer) { ::operator delete(buffer, std::align_val_t{64}); }

// workBuffer needs BiquadStateSize(sections) bytes, aligned for the header; AlignedAlloc meets
// both. A null delayLine starts every section at zero.
void BiquadInit(BiquadSectionState** stateOut, const float* taps, int sections, const float* delayLine,
                void* workBuffer)
{
    const int count = sections > 0 ? sections : 0;
    auto* sectionMemory = static_cast<unsigned char*>(workBuffer) + sectionsOffset;
    BiquadSectionState::Section* first = nullptr;
    for (int s = 0; s < count; ++s)
    {
        const float* delays = delayLine != nullptr ? delayLine + s * delaysPerSection : nullptr;
        // Sections are built side by side so state->sections[s] reaches section s.
        auto* section = new (sectionMemory + static_cast<std::size_t>(s) * sizeof(BiquadSectionState::Section))
            BiquadSectionState::Section(sectionFromTaps(taps + s * tapsPerSection, delays));
        if (first == nullptr)
            first = section;
    }
    *stateOut = new (workBuffer) BiquadSectionState{count, first};
}

// Writes two floats per section in the layout BiquadInit reads, so a state can be rebuilt and
// resume where it stopped.
void BiquadGetDelayLine(const BiquadSectionState* state, float* delayLineOut)
{
    for (int s = 0; s < state->sectionCount; ++s)
    {
        delayLineOut[s * delaysPerSection] = state->sections[s].z1;
        delayLineOut[s * delaysPerSection + 1] = state->sections[s].z2;
    }
}

namespace
{
// Only the delays are written back; the coefficients never change while filtering.
void filterSection(float* srcDst, int len, BiquadSection& section)
{
    // A copy keeps the section in registers while it runs.
    BiquadSection run = section;
    for (int i = 0; i < len; ++i)
        srcDst[i] = run.next(srcDst[i]);
    section.z1 = run.z1;
    section.z2 = run.z2;
}
} // namespace

void BiquadFilter_I(float* srcDst, int len, BiquadSectionState* state)
{
    // Sections run in cascade: each filters the whole block that the previous one produced.
    for (int s = 0; s < state->sectionCount; ++s)
        filterSection(srcDst, len, state->sections[s]);
}

// section must be below sectionCount.
BiquadSection& BiquadSectionAt(BiquadSectionState* state, int section) { return state->sections[section]; }

void BiquadFilterPair_I(float* first, BiquadSectionState* firstState, float* second, BiquadSectionState* secondState,
                        int len)
{
    // Sharing the loop runs the two independent recursions side by side; each still computes
    // exactly what filterSection would. With 3 and 1 sections, section 0 runs for both, then
    // sections 1 and 2 for the first alone.
    const int common = std::min(firstState->sectionCount, secondState->sectionCount);
    for (int s = 0; s < common; ++s)
    {
        BiquadSection firstRun = firstState->sections[s];
        BiquadSection secondRun = secondState->sections[s];
        for (int i = 0; i < len; ++i)
        {
            first[i] = firstRun.next(first[i]);
            second[i] = secondRun.next(second[i]);
        }
        firstState->sections[s].z1 = firstRun.z1;
        firstState->sections[s].z2 = firstRun.z2;
        secondState->sections[s].z1 = secondRun.z1;
        secondState->sections[s].z2 = secondRun.z2;
    }
    for (int s = common; s < firstState->sectionCount; ++s)
        filterSection(first, len, firstState->sections[s]);
    for (int s = common; s < secondState->sectionCount; ++s)
        filterSection(second, len, secondState->sections[s]);
}
} // namespace ZefrinDSP
