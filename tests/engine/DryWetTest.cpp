/*
 * Checks DryWet gains over a table of mix percentages and modes, then a per-sample mix ramp,
 * writing the output over either input, and allocation during process. In the centre-full mode the
 * table expects a wet gain of min(2m, 1) and a dry gain of min(2 - 2m, 1), with m the mix as a
 * fraction. The other mode expects a linear cross-fade, and mixes beyond 0 to 100 act as the
 * nearer end.
 */
#include "engine/blocks/DryWet.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using ZefrinDSP::DryWet;

namespace
{
// Every constant block in this file uses this length, and measureGains reads its gains from the
// first sample only.
constexpr std::size_t blockLength = 64;

struct Gains
{
    float dry;
    float wet;
};

// Measures both gains at once: the dry input is 1 and the wet input 1000.
Gains measureGains(DryWet& mixer, float mixPercent)
{
    const std::vector<float> dry(blockLength, 1.0f);
    const std::vector<float> wet(blockLength, 1000.0f);
    const std::vector<float> mix(blockLength, mixPercent);
    std::vector<float> out(blockLength);
    mixer.process(dry.data(), wet.data(), out.data(), blockLength, mix.data());
    // Split the sum by the two signals' separate contributions.
    std::vector<float> dryOnly(blockLength);
    const std::vector<float> silence(blockLength, 0.0f);
    mixer.process(dry.data(), silence.data(), dryOnly.data(), blockLength, mix.data());
    // For mix 25 in the centre-full mode, out[0] is 1 + 0.5 * 1000 = 501 and dryOnly[0] is 1,
    // which gives dry 1 and wet 500 / 1000 = 0.5. The split holds only while the second call
    // applies the same dry gain as the first.
    return {dryOnly[0], (out[0] - dryOnly[0]) / 1000.0f};
}
} // namespace

TEST(DryWet, MixTable)
{
    struct Case
    {
        float mix;
        bool centreFull;
        bool shapeGains;
        Gains expected;
    };
    // This is the unshaped half gain 0.5 raised to the power 1.5, and the table expects it in
    // place of 0.5 when shapeGains is on.
    const float shaped = std::pow(0.5f, 1.5f); // 0.3536
    const Case cases[] = {
        {-10.0f, true, false, {1.0f, 0.0f}}, {0.0f, true, false, {1.0f, 0.0f}},   {25.0f, true, false, {1.0f, 0.5f}},
        {50.0f, true, false, {1.0f, 1.0f}},  {75.0f, true, false, {0.5f, 1.0f}},  {100.0f, true, false, {0.0f, 1.0f}},
        {150.0f, true, false, {0.0f, 1.0f}}, {25.0f, true, true, {1.0f, shaped}}, {75.0f, true, true, {shaped, 1.0f}},
        {50.0f, true, true, {1.0f, 1.0f}},   {25.0f, false, false, {0.75f, 0.25f}},
        // Shaping applies only to the centre-full cross-fade.
        {25.0f, false, true, {0.75f, 0.25f}}, {-10.0f, false, false, {1.0f, 0.0f}},
        {150.0f, false, false, {0.0f, 1.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("mix " + std::to_string(c.mix) + " centreFull " + std::to_string(c.centreFull) + " shapeGains " +
                     std::to_string(c.shapeGains));
        // Each case gets a fresh mixer, so no setting or state from an earlier row carries over.
        DryWet mixer;
        mixer.centreFull = c.centreFull;
        mixer.shapeGains = c.shapeGains;
        const Gains gains = measureGains(mixer, c.mix);
        EXPECT_NEAR(gains.dry, c.expected.dry, 1e-4f);
        EXPECT_NEAR(gains.wet, c.expected.wet, 1e-4f);
    }
}

TEST(DryWet, RampingMixCrossFadesPerSample)
{
    constexpr std::size_t n = 4096;
    DryWet mixer;
    mixer.shapeGains = false;
    std::vector<float> mix(n), dry(n), wet(n), out(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        // The mix ramps linearly from 0 at the first sample to 100 at the last, and the two inputs
        // use different frequencies so that a gain applied to the wrong input would show.
        mix[i] = 100.0f * static_cast<float>(i) / static_cast<float>(n - 1);
        dry[i] = std::sin(0.01f * static_cast<float>(i));
        wet[i] = std::cos(0.013f * static_cast<float>(i));
    }
    mixer.process(dry.data(), wet.data(), out.data(), n, mix.data());
    for (std::size_t i = 0; i < n; ++i)
    {
        // The expected gains are recomputed from each sample's own mix. At i = 1024 the mix is
        // about 25.006, so wet is about 0.5001 and dry is 1.
        const float m = mix[i] * 0.01f;
        const float wetGain = std::min(2.0f * m, 1.0f);
        const float dryGain = std::min(2.0f - 2.0f * m, 1.0f);
        ASSERT_NEAR(out[i], dryGain * dry[i] + wetGain * wet[i], 1e-5f) << "at " << i;
    }
}

TEST(DryWet, OutputMayReplaceEitherInput)
{
    DryWet mixer;
    const std::vector<float> mix(blockLength, 30.0f);
    const std::vector<float> dry(blockLength, 0.5f);
    const std::vector<float> wet(blockLength, -0.25f);
    std::vector<float> expected(blockLength);
    mixer.process(dry.data(), wet.data(), expected.data(), blockLength, mix.data());

    std::vector<float> dryInPlace = dry;
    mixer.process(dryInPlace.data(), wet.data(), dryInPlace.data(), blockLength, mix.data());
    // Equality is exact here: writing over the dry input must give the same bits as writing to a
    // separate output buffer.
    EXPECT_EQ(dryInPlace, expected);
    std::vector<float> wetInPlace = wet;
    mixer.process(dry.data(), wetInPlace.data(), wetInPlace.data(), blockLength, mix.data());
    EXPECT_EQ(wetInPlace, expected);
}

TEST(DryWet, ProcessAllocatesNothing)
{
    DryWet mixer;
    const std::vector<float> mix(4096, 40.0f);
    std::vector<float> signal(4096, 0.3f);
    const std::vector<float> wet(4096, 0.7f);
    // The counter is created after every buffer exists, so only the process call falls within its
    // count.
    AllocationCounter counter;
    mixer.process(signal.data(), wet.data(), signal.data(), signal.size(), mix.data());
    EXPECT_EQ(counter.count(), 0u);
}
