/*
 * Tests HostParameterGesture against a made-up effect with three parameters: a float "Amount" (0
 * to 10, default 2), a stepped "Count" (0 to 7, default 1) and an off/on "Enabled". A gesture is
 * opened with begin on the processor's parameter state, given values through write in each
 * parameter's own units, and closed with end. writeOnce does the same for a single value. The
 * tests check the stored values and clamping, the host's begin, value and end events as counted by
 * the fixture, and the undo history. They also check that null inputs are tolerated and that
 * destroying an open gesture ends it.
 */
#include "ViewTestSupport.h"
#include "engine/parameters/ParameterUnits.h"
#include "ui/framework/containers/HostParameterGesture.h"

#include <gtest/gtest.h>

namespace
{
using namespace ui_test;
using gallery::rangedParameter;
using gallery::steppedParameter;

class HostParameterGestureTest : public MadeUpEffectTest
{
protected:
    HostParameterGestureTest()
        : MadeUpEffectTest({rangedParameter("Amount", 0.0f, 10.0f, 2.0f), steppedParameter("Count", 0.0f, 7.0f, 1.0f),
                            steppedParameter("Enabled", 0.0f, 1.0f, 0.0f, ParameterUnit::offOn)})
    {
    }

    juce::RangedAudioParameter* host(const std::string& id) { return &processor->hostParameter(id); }
};

// Float, integer and boolean host parameters all take their value in their own units.
TEST_F(HostParameterGestureTest, WritesEveryKindOfHostParameterInItsOwnUnits)
{
    // Checks that the stepped parameters became integer and boolean host parameters, so the writes
    // below cover all three kinds.
    ASSERT_NE(dynamic_cast<juce::AudioParameterInt*>(host("Count")), nullptr);
    ASSERT_NE(dynamic_cast<juce::AudioParameterBool*>(host("Enabled")), nullptr);

    HostParameterGesture gesture;
    gesture.begin(&processor->parameters);
    gesture.write(host("Amount"), 7.5f);
    gesture.write(host("Count"), 5.0f);
    gesture.write(host("Enabled"), 1.0f);
    gesture.end();

    EXPECT_FLOAT_EQ(processor->valueOf("Amount"), 7.5f);
    EXPECT_FLOAT_EQ(processor->valueOf("Count"), 5.0f);
    EXPECT_FLOAT_EQ(processor->valueOf("Enabled"), 1.0f);
    // Clamped to the range.
    HostParameterGesture::writeOnce(&processor->parameters, host("Count"), 99.0f);
    EXPECT_FLOAT_EQ(processor->valueOf("Count"), 7.0f);
}

// A drag is one undo step and, for the host, one change gesture per parameter it moved.
TEST_F(HostParameterGestureTest, ADragIsOneUndoStepAndOneHostGesturePerParameter)
{
    HostParameterGesture gesture;
    gesture.begin(&processor->parameters);
    for (const float value : {3.0f, 4.0f, 5.0f, 6.0f})
        gesture.write(host("Amount"), value);
    gesture.write(host("Count"), 4.0f);
    gesture.end();

    EXPECT_EQ(countHostEvents("begin", "Amount"), 1);
    EXPECT_EQ(countHostEvents("end", "Amount"), 1);
    EXPECT_EQ(countHostEvents("value", "Amount"), 4);
    EXPECT_EQ(countHostEvents("begin", "Count"), 1);
    EXPECT_EQ(countHostEvents("end", "Count"), 1);

    ASSERT_TRUE(processor->undoManager.canUndo());
    // One undo puts both parameters back to their defaults and leaves nothing more to undo, so the
    // whole drag was a single transaction.
    processor->undoManager.undo();
    EXPECT_FALSE(processor->undoManager.canUndo());
    EXPECT_FLOAT_EQ(processor->valueOf("Amount"), 2.0f);
    EXPECT_FLOAT_EQ(processor->valueOf("Count"), 1.0f);
}

TEST_F(HostParameterGestureTest, IgnoresMissingParametersAndUnchangedValues)
{
    HostParameterGesture gesture;
    gesture.begin(nullptr);
    gesture.write(nullptr, 1.0f);
    // 2.0 is already Amount's default, so this write changes nothing and must produce no value
    // event.
    gesture.write(host("Amount"), 2.0f);
    gesture.end();
    HostParameterGesture::writeOnce(&processor->parameters, nullptr, 1.0f);

    EXPECT_EQ(countHostEvents("value", "Amount"), 0);
    EXPECT_FALSE(processor->undoManager.canUndo());
}

// A view that goes away in the middle of a drag leaves no host gesture open.
TEST_F(HostParameterGestureTest, AGestureStillOpenEndsWithItsOwner)
{
    {
        HostParameterGesture gesture;
        gesture.begin(&processor->parameters);
        gesture.write(host("Amount"), 9.0f);
    }
    EXPECT_EQ(countHostEvents("begin", "Amount"), 1);
    EXPECT_EQ(countHostEvents("end", "Amount"), 1);
}
} // namespace
