/*
 * Checks Lfo::generate, which writes one output per call from a running phase that advances by
 * rate / sampleRate and wraps at 1. Most tests drive it through generateRun, which generates
 * output 0 before any other output in each block; the others use single-sample calls. The expected
 * sine is -cos(2π·phase), so output 0 starts at -1. Rates are held between 0.01 and 80 Hz, tempo
 * sync replaces the rate with a period in beats, and the per-sample synced form reads syncPosition
 * instead. Shapes, offsets, amount, random hold, smoothing, empty blocks and allocation are
 * covered as well.
 */
#include "engine/blocks/Lfo.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace
{
// Only the rate is needed. A null offset or amount pointer stands for no offset and no amount, and
// the no-amount rows of AmountScalesTheOutput expect a scale of 1.
LfoParameters atRate(const float* rate, const float* phaseOffset = nullptr, const float* amount = nullptr)
{
    LfoParameters p;
    p.rate = rate;
    p.phaseOffset = phaseOffset;
    p.amount = amount;
    return p;
}

struct PreparedLfo
{
    // Two outputs by default, so output 1 has its own state. Random hold starts off, and only the
    // tests that need it switch it back on.
    explicit PreparedLfo(double rate = 44100.0, LfoShape shape = LfoShape::sine, int outputs = 2)
    {
        lfo.prepare(outputs, rate);
        lfo.shape = shape;
        lfo.randomHold = false;
    }
    Lfo lfo;
};

// Generates `length` values of one output in blocks, generating output 0 first in each block
// when another output is wanted.
std::vector<float> generateRun(Lfo& lfo, std::size_t length, std::size_t block, float rate, uint64_t output = 0,
                               float offset = 0.0f)
{
    std::vector<float> out(length);
    std::vector<float> scratch(block);
    const std::vector<float> rates(block, rate);
    const std::vector<float> offsets(block, offset);
    for (std::size_t start = 0; start < length; start += block)
    {
        // The last block may be short: 44100 samples in blocks of 512 make 86 full blocks and one
        // block of 68.
        const std::size_t n = std::min(block, length - start);
        if (output != 0)
            lfo.generate(scratch.data(), n, 0, atRate(rates.data()));
        lfo.generate(out.data() + start, n, output, atRate(rates.data(), offsets.data()));
    }
    return out;
}

// The value of one shape at an exact phase: output 0 stands at phase 0 after reset, and output 1
// is shifted by the phase as its offset.
float valueAtPhase(LfoShape shape, float phase)
{
    PreparedLfo prepared(44100.0, shape);
    // At 0.01 Hz the first sample moves the phase by only about 2.3e-7 cycles, so the value read
    // stays at the requested phase within the test's tolerance.
    const float rate = 0.01f;
    float out = 0.0f;
    prepared.lfo.generate(&out, 1, 0, atRate(&rate));
    prepared.lfo.generate(&out, 1, 1, atRate(&rate, &phase));
    return out;
}
} // namespace

TEST(Lfo, SineFollowsTheRunningPhaseAcrossBlocks)
{
    struct Case
    {
        float rate;
        std::size_t block;
    };
    const Case cases[] = {{1.0f, 16}, {1.0f, 64}, {1.0f, 512}, {1.0f, 4096}, {7.3f, 333}, {80.0f, 512}};
    constexpr double sampleRate = 44100.0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE("rate " + std::to_string(c.rate) + " block " + std::to_string(c.block));
        PreparedLfo prepared(sampleRate);
        const auto out = generateRun(prepared.lfo, 44100, c.block, c.rate);
        // Every seventh sample is checked, and the 3e-3 tolerance covers a whole second of
        // accumulated phase.
        for (std::size_t i = 0; i < out.size(); i += 7)
        {
            // As an example, at 7.3 Hz sample 22050 is 3.65 cycles in, where the expected value is
            // -cos(2π·0.65) ≈ 0.588.
            const double phase = static_cast<double>(c.rate) * static_cast<double>(i) / sampleRate;
            ASSERT_NEAR(out[i], -std::cos(2.0 * std::numbers::pi * phase), 3e-3) << "at " << i;
        }
    }
}

TEST(Lfo, OneHertzReturnsToPhaseZeroAfterOneSecond)
{
    PreparedLfo prepared(44100.0);
    generateRun(prepared.lfo, 44100, 512, 1.0f);
    const float phase = prepared.lfo.phase;
    // Either side of the wrap passes, since after 44100 steps of 1/44100 the phase may sit just
    // below 1 or just above 0.
    EXPECT_LT(std::min(phase, 1.0f - phase), 1e-4f);
}

TEST(Lfo, RateIsClampedToItsRange)
{
    struct Case
    {
        float requested;
        float actsAs;
    };
    const Case cases[] = {{200.0f, 80.0f},  {80.5f, 80.0f},  {0.001f, 0.01f},
                          {0.0f, 0.01f},    {-5.0f, 0.01f},  {std::numeric_limits<float>::quiet_NaN(), 0.01f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("rate " + std::to_string(c.requested));
        // Shape 6 outputs the phase itself, as ShapesAtExactPhases expects, so equal outputs mean
        // equal phase steps.
        PreparedLfo requested(44100.0, static_cast<LfoShape>(6));
        PreparedLfo reference(44100.0, static_cast<LfoShape>(6));
        // Equality is exact: 200 and 80.5 must act as 80 Hz, while 0.001, zero, negative and NaN
        // rates must act as 0.01 Hz.
        EXPECT_EQ(generateRun(requested.lfo, 2048, 512, c.requested), generateRun(reference.lfo, 2048, 512, c.actsAs));
    }
}

TEST(Lfo, ShapesAtExactPhases)
{
    struct Case
    {
        LfoShape shape;
        float values[4]; // at phases 0, 0.25, 0.5, 0.75
    };
    const Case cases[] = {
        {LfoShape::sine, {-1.0f, 0.0f, 1.0f, 0.0f}},
        {LfoShape::triangle, {-1.0f, 0.0f, 1.0f, 0.0f}},
        {LfoShape::risingSaw, {-1.0f, -0.5f, 0.0f, 0.5f}},
        {LfoShape::fallingSaw, {1.0f, 0.5f, 0.0f, -0.5f}},
        // Exactly half a cycle is left alone by both thresholds and comes out negated.
        {LfoShape::square, {1.0f, 1.0f, -0.5f, -1.0f}},
        {static_cast<LfoShape>(6), {0.0f, 0.25f, 0.5f, 0.75f}},
    };
    const float phases[4] = {0.0f, 0.25f, 0.5f, 0.75f};
    for (const Case& c : cases)
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(valueAtPhase(c.shape, phases[i]), c.values[i], 1e-6f)
                << "shape " << static_cast<int>(c.shape) << " at phase " << phases[i];
}

TEST(Lfo, PhaseOffsetShiftsOnlyTheIntendedOutputs)
{
    struct Case
    {
        uint64_t output;
        float offset;
        double shift; // in cycles
    };
    // Output 0 moves only for negative offsets, every other output only for non-negative ones.
    const Case cases[] = {{1, 0.25f, 0.25}, {1, 0.0f, 0.0}, {1, 0.6f, 0.6}, {1, -0.25f, 0.0},
                          {0, -0.25f, -0.25}, {0, 0.25f, 0.0}};
    constexpr double sampleRate = 44100.0;
    constexpr float rate = 3.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE("output " + std::to_string(c.output) + " offset " + std::to_string(c.offset));
        PreparedLfo prepared(sampleRate);
        const auto out = generateRun(prepared.lfo, 4096, 512, rate, c.output, c.offset);
        for (std::size_t i = 0; i < out.size(); i += 5)
        {
            // For output 1 with offset 0.6, sample 0 expects -cos(1.2π) ≈ 0.809.
            const double phase = static_cast<double>(rate) * static_cast<double>(i) / sampleRate + c.shift;
            ASSERT_NEAR(out[i], -std::cos(2.0 * std::numbers::pi * phase), 1e-3) << "at " << i;
        }
        // An offset never moves the running phase.
        EXPECT_NEAR(prepared.lfo.phase, static_cast<double>(rate) * 4096.0 / sampleRate, 1e-5);
    }
}

TEST(Lfo, AmountScalesTheOutput)
{
    struct Case
    {
        bool hasAmount;
        float percent;
        bool squareAmount;
        float scale;
    };
    // With no amount pointer the output keeps full scale. An amount of 50 percent gives 0.25 when
    // squared and 0.5 when not, and 0 percent silences the output.
    const Case cases[] = {{false, 0.0f, true, 1.0f},  {false, 0.0f, false, 1.0f}, {true, 50.0f, true, 0.25f},
                          {true, 50.0f, false, 0.5f}, {true, 100.0f, true, 1.0f}, {true, 0.0f, true, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("amount " + std::to_string(c.percent) + " squared " + std::to_string(c.squareAmount));
        PreparedLfo prepared(44100.0, LfoShape::risingSaw);
        prepared.lfo.squareAmount = c.squareAmount;
        const std::vector<float> rates(256, 5.0f);
        const std::vector<float> amounts(256, c.percent);
        std::vector<float> out(256);
        prepared.lfo.generate(out.data(), out.size(), 0, atRate(rates.data(), nullptr, c.hasAmount ? amounts.data() : nullptr));
        // The rising saw starts at -1 and climbs 2·step per sample. In 256 samples at 5 Hz it
        // covers only about 0.029 cycles, so no wrap falls inside the check.
        const float step = 5.0f / 44100.0f;
        for (std::size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR(out[i], c.scale * (2.0f * step * static_cast<float>(i) - 1.0f), 1e-5f) << "at " << i;
    }
}

TEST(Lfo, TempoPeriodMatchesTheEquivalentRate)
{
    struct Case
    {
        float tempo;
        float beats;
        float multiplier;
        float rate;
    };
    // The rate equals tempo / 60 / (beats × multiplier). For example, 120 bpm over 4 beats is a 2
    // s period, or 0.5 Hz; 90 bpm over 1 beat halved is 1/3 s, or 3 Hz; and 60 bpm over a quarter
    // beat is 4 Hz.
    const Case cases[] = {{120.0f, 4.0f, 1.0f, 0.5f}, {90.0f, 1.0f, 0.5f, 3.0f}, {60.0f, 0.25f, 1.0f, 4.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("tempo " + std::to_string(c.tempo));
        PreparedLfo synced(48000.0);
        synced.lfo.syncMode = LfoSyncMode::tempo;
        synced.lfo.syncTempo = c.tempo;
        synced.lfo.syncBeats = c.beats;
        synced.lfo.syncMultiplier = c.multiplier;
        PreparedLfo free(48000.0);
        // The synced run is given rate 0, which in free mode would act as 0.01 Hz, so a match
        // shows that tempo mode does not use the rate input.
        const auto a = generateRun(synced.lfo, 8192, 512, 0.0f);
        const auto b = generateRun(free.lfo, 8192, 512, c.rate);
        for (std::size_t i = 0; i < a.size(); ++i)
            ASSERT_NEAR(a[i], b[i], 1e-4f) << "at " << i;
    }
}

TEST(Lfo, SynchronisedPerSampleFormFollowsTheHostPosition)
{
    struct Case
    {
        LfoShape shape;
        double position; // beats; the period is 4 beats and starts at beat 4
        float expected;
    };
    // The saw and square rows read beat 5 as a quarter of the way into the period and beat 7 as
    // three quarters, matching their values in ShapesAtExactPhases. Beat 1 lands where beat 5
    // does, since 1 - 4 taken into 0..4 is 1, and beat 3 lands where beat 7 does.
    const Case cases[] = {
        {LfoShape::sine, 5.0, 1.0f},        {LfoShape::sine, 7.0, -1.0f},      {LfoShape::triangle, 5.0, 1.0f},
        {LfoShape::triangle, 7.0, -1.0f},   {LfoShape::risingSaw, 5.0, -0.5f}, {LfoShape::risingSaw, 7.0, 0.5f},
        {LfoShape::fallingSaw, 5.0, 0.5f},  {LfoShape::square, 5.0, 1.0f},     {LfoShape::square, 7.0, -1.0f},
        // Before the first period: the remainder is taken into 0..period, not below 0.
        {LfoShape::risingSaw, 1.0, -0.5f},  {LfoShape::square, 3.0, -1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("shape " + std::to_string(static_cast<int>(c.shape)) + " at beat " + std::to_string(c.position));
        PreparedLfo prepared(48000.0, c.shape);
        prepared.lfo.syncMode = LfoSyncMode::tempo;
        prepared.lfo.perSample = true;
        prepared.lfo.syncPosition = c.position;
        float out = 0.0f;
        // The parameters carry no rate or offset pointers, so the value here comes from
        // syncPosition and the settings alone.
        prepared.lfo.generate(&out, 1, 0, LfoParameters{});
        EXPECT_NEAR(out, c.expected, 1e-5f);
    }
}

TEST(Lfo, SynchronisedValuesStayWithinRangeAtAnyPosition)
{
    // Shapes numbered 0 to 5 are each tried from -10 to just under 10 beats in steps of 0.37
    // beats, which reaches both fractional and negative positions.
    for (int s = 0; s <= 5; ++s)
    {
        PreparedLfo prepared(48000.0, static_cast<LfoShape>(s));
        prepared.lfo.syncMode = LfoSyncMode::tempo;
        prepared.lfo.perSample = true;
        std::vector<float> out(512);
        for (double position = -10.0; position < 10.0; position += 0.37)
        {
            prepared.lfo.syncPosition = position;
            prepared.lfo.generate(out.data(), out.size(), 0, LfoParameters{});
            for (float x : out)
                ASSERT_LE(std::fabs(x), 1.0f) << "shape " << s << " at beat " << position;
        }
    }
}

TEST(Lfo, RandomHoldChangesEveryHalfPeriodAndTheOtherOutputFollowsItsOffset)
{
    struct Case
    {
        bool hasOffset;
        float offset;
        int otherLag; // samples by which output 1 trails output 0 (negative: leads)
    };
    const Case cases[] = {{false, 0.0f, 0}, {true, 0.25f, 25}, {true, -0.25f, -25}};
    constexpr std::size_t warmUp = 3000; // the initial elapsed time is used up first
    constexpr std::size_t length = 600;
    for (const Case& c : cases)
    {
        SCOPED_TRACE("offset " + std::to_string(c.offset));
        // 10 Hz at 1000 Hz: a half period of 50 samples.
        PreparedLfo prepared(1000.0, LfoShape::random);
        prepared.lfo.randomHold = true;
        const float rate = 10.0f;
        const float* offset = c.hasOffset ? &c.offset : nullptr;
        std::vector<float> first(warmUp + length);
        std::vector<float> other(warmUp + length);
        for (std::size_t i = 0; i < first.size(); ++i)
        {
            prepared.lfo.generate(&first[i], 1, 0, atRate(&rate, offset));
            // Both outputs are generated one sample at a time, output 0 first, so each pair of
            // calls covers the same sample.
            prepared.lfo.generate(&other[i], 1, 1, atRate(&rate, offset));
        }
        std::vector<std::size_t> changes;
        for (std::size_t i = warmUp; i < first.size(); ++i)
            if (first[i] != first[i - 1])
                changes.push_back(i);
        // At 10 Hz with a 1000 Hz rate a cycle is 100 samples, so the 600 checked samples hold
        // about 12 changes. At least 10 must appear, each one 50 samples after the last.
        ASSERT_GE(changes.size(), 10u);
        for (std::size_t k = 1; k < changes.size(); ++k)
            EXPECT_EQ(changes[k] - changes[k - 1], 50u);
        // An offset of 0.25 cycles is 25 of the 100 samples in a cycle, so output 1 equals output
        // 0 from 25 samples earlier, or from 25 samples later for -0.25. Starting and stopping 25
        // samples in keeps both indices inside the buffer.
        for (std::size_t i = warmUp + 25; i + 25 < first.size(); ++i)
            ASSERT_EQ(other[i], first[static_cast<std::size_t>(static_cast<long>(i) - c.otherLag)]) << "at " << i;
    }
}

TEST(Lfo, SmoothingRoundsTheSquaresEdges)
{
    PreparedLfo prepared(44100.0, LfoShape::square);
    prepared.lfo.smoothing = true;
    const auto out = generateRun(prepared.lfo, 8192, 512, 20.0f);
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < out.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(out[i] - out[i - 1]));
    // Unsmoothed, this 20 Hz square swings between 1 and -1. Smoothed, no step between samples may
    // exceed 0.05, while the peak must still pass 0.9.
    EXPECT_LT(largestStep, 0.05f);
    EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.9f);
}

TEST(Lfo, SmoothingAnOutputWithoutFilterStateLeavesItUnsmoothed)
{
    PreparedLfo prepared(44100.0, static_cast<LfoShape>(6), 1);
    prepared.lfo.smoothing = true;
    const float rate = 1.0f;
    const std::vector<float> offsets(64, 0.5f);
    std::vector<float> out(64);
    prepared.lfo.generate(out.data(), out.size(), 0, atRate(&rate));
    // In debug builds EXPECT_DEBUG_DEATH expects the process to die with this message. With NDEBUG
    // it simply runs the call, and the check below reads what that call wrote.
    EXPECT_DEBUG_DEATH(prepared.lfo.generate(out.data(), out.size(), 1, atRate(&rate, offsets.data())),
                       "channel without state");
#ifdef NDEBUG
    EXPECT_FLOAT_EQ(out[0], 0.5f); // the offset ramp, unfiltered
#endif
}

TEST(Lfo, EmptyBlockLeavesThePhase)
{
    PreparedLfo prepared(44100.0);
    generateRun(prepared.lfo, 100, 100, 5.0f);
    const float phase = prepared.lfo.phase;
    const float rate = 5.0f;
    // A null buffer with length 0 must be accepted and must not move the phase.
    prepared.lfo.generate(nullptr, 0, 0, atRate(&rate));
    EXPECT_EQ(prepared.lfo.phase, phase);
}

TEST(Lfo, GenerateAllocatesNothing)
{
    // Eight outputs run with smoothing and random hold, then two outputs run in the per-sample
    // synced random form. The counter is created only after every buffer is built.
    PreparedLfo prepared(48000.0, LfoShape::triangle, 8);
    prepared.lfo.smoothing = true;
    prepared.lfo.randomHold = true;
    const std::vector<float> rates(4096, 2.0f);
    const std::vector<float> offsets(4096, 0.125f);
    const std::vector<float> amounts(4096, 70.0f);
    std::vector<float> out(4096);
    AllocationCounter counter;
    for (uint64_t output = 0; output < 8; ++output)
        prepared.lfo.generate(out.data(), out.size(), output, atRate(rates.data(), offsets.data(), amounts.data()));
    prepared.lfo.syncMode = LfoSyncMode::tempo;
    prepared.lfo.perSample = true;
    prepared.lfo.shape = LfoShape::random;
    for (uint64_t output = 0; output < 2; ++output)
        prepared.lfo.generate(out.data(), out.size(), output, atRate(rates.data(), offsets.data(), amounts.data()));
    EXPECT_EQ(counter.count(), 0u);
}
