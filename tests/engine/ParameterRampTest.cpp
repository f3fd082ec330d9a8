/*
 * Tests ParameterRamp, which turns setTarget requests into a buffer of per-sample values that
 * render fills. A request gives a target and a length in samples. Each render writes the next
 * block, continues a ramp across blocks, holds the target once reached, and reports whether the
 * buffer contents changed. Requests made between renders merge, and the latest wins. Integer
 * rounding, overlong ramp lengths and overlong blocks are all kept within bounds without
 * allocating.
 */
#include "engine/parameters/ParameterRamp.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace
{
class ParameterRampTest : public testing::Test
{
protected:
    // Renders, keeps render's changed flag for the test, and returns a copy of the samples just
    // written.
    std::vector<float> render(uint64_t numSamples)
    {
        lastRenderChanged = ramp.render(numSamples);
        return {ramp.data(), ramp.data() + numSamples};
    }

    // A zero-length target followed by a one-sample render leaves the ramp at rest on the value.
    void jumpTo(float value)
    {
        ramp.setTarget(value, 0, false);
        render(1);
    }

    ParameterRamp ramp;
    bool lastRenderChanged = false;
};

TEST_F(ParameterRampTest, RampOf882SamplesAcrossSubBlocksOf512)
{
    // The ramp starts from 0 and climbs by 1/882 per sample.
    ramp.setTarget(1.0f, 882, false);

    const std::vector<float> first = render(512);
    for (std::size_t i = 0; i < first.size(); ++i)
        ASSERT_NEAR(first[i], static_cast<float>(i) / 882.0f, 1e-6f) << "sample " << i;

    // Samples 512 to 881 finish the ramp. Index 370 in this block is 882 - 512, the first sample
    // at the target.
    const std::vector<float> second = render(512);
    for (std::size_t i = 0; i < 370; ++i)
        ASSERT_NEAR(second[i], static_cast<float>(512 + i) / 882.0f, 1e-6f) << "sample " << i;
    EXPECT_NEAR(second[370], 1.0f, 1e-6f);
    for (std::size_t i = 371; i < second.size(); ++i)
        ASSERT_EQ(second[i], 1.0f) << "held after the ramp, sample " << i;
    EXPECT_EQ(ramp.remaining(), 0u);

    const std::vector<float> third = render(512);
    // This render still counts as changed, because the block's first 370 samples held ramp values
    // and had to be rewritten to the target.
    EXPECT_TRUE(lastRenderChanged);
    EXPECT_EQ(third, std::vector<float>(512, 1.0f));
    EXPECT_TRUE(ramp.holdsTarget());

    render(512);
    // The buffer is already all 1.0 at the same length, so render reports no change.
    EXPECT_FALSE(lastRenderChanged) << "a parameter at rest is not rewritten";
}

TEST_F(ParameterRampTest, NewTargetMidwayContinuesFromTheValueReached)
{
    ramp.setTarget(1.0f, 100, false);
    render(50); // reached 0.49, next sample 0.5
    // The new ramp starts from the value the next sample would have had, 0.5. It falls by 0.5 /
    // 100 = 0.005 per sample.
    ramp.setTarget(0.0f, 100, false);

    const std::vector<float> values = render(100);
    EXPECT_NEAR(values[0], 0.5f, 1e-6f);
    for (std::size_t i = 1; i < values.size(); ++i)
        ASSERT_NEAR(values[i - 1] - values[i], 0.005f, 1e-6f) << "even steps down, sample " << i;
    EXPECT_NEAR(values[99], 0.005f, 1e-6f);
    EXPECT_EQ(render(10), std::vector<float>(10, 0.0f));
}

TEST_F(ParameterRampTest, FallingRampStopsExactlyAtItsTarget)
{
    jumpTo(1.0f);
    ramp.setTarget(-1.0f, 10, false);
    const std::vector<float> values = render(32);
    // The first sample still holds the start value. From sample 10 on the ramp sits exactly on -1,
    // with no overshoot.
    EXPECT_EQ(values[0], 1.0f);
    for (std::size_t i = 10; i < values.size(); ++i)
        ASSERT_EQ(values[i], -1.0f) << "sample " << i;
}

TEST_F(ParameterRampTest, ZeroLengthRequestsJumpAtOnce)
{
    for (const float value : {0.7f, -3.5f, 1e-20f, 12345.678f})
    {
        ramp.setTarget(value, 0, false);
        // A zero length fills the whole block with the value at once, for tiny and large values
        // alike, and each counts as a change.
        EXPECT_EQ(render(64), std::vector<float>(64, value));
        EXPECT_TRUE(lastRenderChanged);
    }
}

TEST_F(ParameterRampTest, JumpInterruptsARunningRamp)
{
    ramp.setTarget(1.0f, 1000, false);
    render(10);
    ramp.setTarget(0.3f, 0, false);
    // A jump takes over at once and leaves none of the old ramp remaining.
    EXPECT_EQ(render(16), std::vector<float>(16, 0.3f));
    EXPECT_EQ(ramp.remaining(), 0u);
}

TEST_F(ParameterRampTest, IntegerTargetsRoundHalvesAwayFromZero)
{
    struct RoundingCase
    {
        float requested;
        uint64_t rampSamples;
        float target;
        float rawTarget;
    };
    // With length 0, both target and raw target are rounded, halves away from zero. With a ramp
    // only target is rounded: 2.4 gives 2, while the raw target keeps 2.4.
    const RoundingCase cases[] = {{2.6f, 0, 3.0f, 3.0f},
                                  {2.5f, 0, 3.0f, 3.0f},
                                  {-2.5f, 0, -3.0f, -3.0f},
                                  {2.4f, 10, 2.0f, 2.4f}}; // a ramp keeps the unrounded request
    for (const RoundingCase& c : cases)
    {
        ramp.setTarget(c.requested, c.rampSamples, true);
        render(16);
        EXPECT_EQ(ramp.target(), c.target) << c.requested;
        EXPECT_EQ(ramp.rawTarget(), c.rawTarget) << c.requested;
    }
}

TEST_F(ParameterRampTest, AChangedLengthRefillsTheHeldValue)
{
    jumpTo(0.25f);
    render(64);
    render(64);
    // Two renders at rest leave nothing to report.
    EXPECT_FALSE(lastRenderChanged);
    EXPECT_EQ(render(32), std::vector<float>(32, 0.25f));
    // A shorter block counts as changed, and filledLength follows it to 32.
    EXPECT_TRUE(lastRenderChanged);
    EXPECT_EQ(ramp.filledLength(), 32u);
}

TEST_F(ParameterRampTest, RequestsBetweenRendersMergeToTheLatest)
{
    ramp.setTarget(0.2f, 0, false);
    ramp.setTarget(0.9f, 0, false);
    // Only the later of the two requests is rendered.
    EXPECT_EQ(render(8), std::vector<float>(8, 0.9f));
}

TEST_F(ParameterRampTest, StandAtTargetEndsTheRampAtTheRequestedValue)
{
    ramp.setTarget(5.0f, 882, false);
    // Cuts the 882-sample ramp short. The buffer holds 5 from the first sample, and the step
    // becomes zero.
    ramp.standAtTarget();
    EXPECT_EQ(render(16), std::vector<float>(16, 5.0f));
    EXPECT_EQ(ramp.remaining(), 0u);
    EXPECT_EQ(ramp.step(), 0.0f);
}

TEST_F(ParameterRampTest, OverlongRampLengthIsShortenedNotCorrupted)
{
    ramp.setTarget(-1.0f, std::numeric_limits<uint64_t>::max(), false);
    render(4);
    EXPECT_EQ(ramp.target(), -1.0f);
    // The length is cut to longestRamp, so after 4 samples longestRamp - 4 remain, and the target
    // is unchanged.
    EXPECT_EQ(ramp.remaining(), ParameterRamp::longestRamp - 4);
}

TEST_F(ParameterRampTest, RenderingNeverWritesPastTheBuffer)
{
    jumpTo(0.5f);
    // Asks for three times the capacity. render still reports a change but fills only capacity
    // samples.
    EXPECT_TRUE(ramp.render(ParameterRamp::capacity * 3));
    EXPECT_EQ(ramp.filledLength(), ParameterRamp::capacity);
}

TEST_F(ParameterRampTest, SetTargetAndRenderAllocateNothing)
{
    AllocationCounter counter;
    for (int i = 0; i < 100; ++i)
    {
        // Targets, lengths of 0, 300 or 600, and rounding all vary, so every branch of setTarget
        // and render runs under the counter.
        ramp.setTarget(static_cast<float>(i % 7), static_cast<uint64_t>(i % 3) * 300, i % 2 == 0);
        ramp.render(512);
    }
    EXPECT_EQ(counter.count(), 0u);
}
} // namespace
