/*
 * Tests ParameterList through TestParameterList, which makes its protected adders public. Entries
 * go into numbered slots: ids are checked, slot indices are bounds-checked and no slot is reused.
 * orderedParameters keeps the order of addition, while parameterAt finds only real parameters. A
 * Parameter's value holder takes its ramp and its integer rounding from the range template.
 * renderRamps publishes each ramp's buffer into a ParameterBufferList, together with changed marks
 * and the block length.
 */
#include "ParameterTestSupport.h"
#include "engine/parameters/ParameterUnits.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
TEST(ParameterList, RejectsBadEntries)
{
    // Three slots, 0 to 2, so indices 3 and -1 are outside.
    TestParameterList list(3);
    list.addParameter(0, "Taken", rangeTemplate(2), 0.0f);

    // An id containing a colon is refused for both kinds of entry.
    EXPECT_THROW(list.addParameter(1, "Bad:Id", rangeTemplate(2), 0.0f), std::invalid_argument);
    EXPECT_THROW(list.addUIEntry(1, "Bad:Id", 1), std::invalid_argument);
    EXPECT_THROW(list.addParameter(3, "Outside", rangeTemplate(2), 0.0f), std::out_of_range);
    EXPECT_THROW(list.addParameter(-1, "Outside", rangeTemplate(2), 0.0f), std::out_of_range);
    // Slot 0 is already taken, so both a parameter and an editor entry are refused there.
    EXPECT_THROW(list.addParameter(0, "Again", rangeTemplate(2), 0.0f), std::invalid_argument);
    EXPECT_THROW(list.addUIEntry(0, "Again", 1), std::invalid_argument);

    // The failed additions leave no trace: one parameter is ordered and slot 1 is still empty.
    ASSERT_EQ(list.orderedParameters().size(), 1u);
    EXPECT_EQ(list.parameters()[0]->id, "Taken");
    EXPECT_EQ(list.parameters()[1], nullptr);
}

TEST(ParameterList, KeepsAdditionOrderAndFindsOnlyParameters)
{
    TestParameterList list(4);
    list.addParameter(2, "Second", rangeTemplate(2), 0.0f);
    list.addUIEntry(1, "Display", 3);
    // Added after Second, so it comes second in orderedParameters despite its lower slot.
    list.addParameter(0, "First", rangeTemplate(2), 0.0f);

    ASSERT_EQ(list.orderedParameters().size(), 2u);
    EXPECT_EQ(list.orderedParameters()[0]->id, "Second");
    EXPECT_EQ(list.orderedParameters()[1]->id, "First");
    EXPECT_EQ(list.parameterAt(2), list.orderedParameters()[0]);
    // parameterAt returns only Parameter entries. Editor-only entries, empty slots and indices
    // outside 0 to 3 all give null.
    EXPECT_EQ(list.parameterAt(1), nullptr) << "editor-only entry";
    EXPECT_EQ(list.parameterAt(3), nullptr) << "empty slot";
    EXPECT_EQ(list.parameterAt(4), nullptr);
    EXPECT_EQ(list.parameterAt(-1), nullptr);
    // The third argument of addUIEntry becomes the entry's liveValueCount.
    EXPECT_EQ(list.parameters()[1]->liveValueCount, 3);
    EXPECT_NE(dynamic_cast<ParameterUI*>(list.parameters()[1]), nullptr);
}

TEST(Parameter, HolderFollowsTheTemplate)
{
    struct HolderCase
    {
        int templateNumber;
        bool hasRamp;
        bool roundsToInteger;
    };
    // Each row gives a template number and the holder that template is expected to build.
    // Parameters built from a template start with no live values.
    const HolderCase cases[] = {{2, true, false},  {1, false, false}, {13, true, true},
                                {28, false, true}, {21, true, false}, {27, false, true}};
    for (const HolderCase& c : cases)
    {
        const Parameter parameter(0, "P", rangeTemplate(c.templateNumber), 0.0f);
        EXPECT_EQ(parameter.valueHolder.ramp() != nullptr, c.hasRamp) << "template " << c.templateNumber;
        EXPECT_EQ(parameter.valueHolder.roundsToInteger(), c.roundsToInteger) << "template " << c.templateNumber;
        EXPECT_EQ(parameter.liveValueCount, 0);
    }
}

TEST(Parameter, IntegerListSelectorDoesNotRound)
{
    ParameterRangeTemplate range = rangeTemplate(13);
    // Non-integer list values switch off the integer rounding that template 13 otherwise has.
    range.values = {0.5f, 1.5f};
    const Parameter parameter(0, "P", range, 0.0f);
    EXPECT_FALSE(parameter.valueHolder.roundsToInteger());
}

class RenderRampsTest : public testing::Test
{
protected:
    RenderRampsTest()
    {
        // Slot 0 ramps, slot 2 steps and slot 1 stays empty; the buffer list has one entry per
        // slot.
        list.addParameter(0, "Ramped", rangeTemplate(2), 0.0f);
        list.addParameter(2, "Stepped", rangeTemplate(1), 0.0f);
        buffers.ensureEntries(3);
    }

    // Valid only for slot 0, the one parameter built with a ramp.
    ParameterRamp& ramp() { return *list.parameterAt(0)->valueHolder.ramp(); }

    TestParameterList list{3};
    ParameterBufferList buffers;
};

TEST_F(RenderRampsTest, PublishesRampBuffersAndTheirChangedMarks)
{
    list.renderRamps(64, buffers);
    EXPECT_EQ(buffers.blockLength, 64u);
    EXPECT_EQ(buffers.getBuffer(0), ramp().data());
    EXPECT_EQ(buffers.getBuffer(2), nullptr) << "stepped parameters have no buffer";
    // The first render fills the ramp, so its entry is marked changed.
    EXPECT_TRUE(buffers.ensureEntry(0).changed);

    list.renderRamps(64, buffers);
    // Same length and no new target: nothing is rewritten, so no changed mark is set.
    EXPECT_FALSE(buffers.ensureEntry(0).changed);
    EXPECT_EQ(buffers.getBuffer(0), ramp().data());

    list.renderRamps(32, buffers);
    EXPECT_EQ(buffers.blockLength, 32u);
    // A new block length refills the held value and marks the entry changed again.
    EXPECT_TRUE(buffers.ensureEntry(0).changed);
}

TEST_F(RenderRampsTest, ReadersGetAFreshCopyEverySubBlock)
{
    // Two copy slots. Each render clears the marks, so every reader gets a new copy of the latest
    // ramp.
    buffers.ensureEntry(0).enableCopies(2);
    ramp().setTarget(0.25f, 0, false);
    list.renderRamps(16, buffers);
    float* copy = buffers.getBuffer(0);
    ASSERT_NE(copy, ramp().data());
    EXPECT_EQ(copy[15], 0.25f);

    ramp().setTarget(0.75f, 0, false);
    list.renderRamps(16, buffers);
    // renderRamps has cleared both copied marks, so the next read copies the new 0.75 ramp.
    EXPECT_FALSE(buffers.ensureEntry(0).copied[0]);
    EXPECT_FALSE(buffers.ensureEntry(0).copied[1]);
    EXPECT_EQ(buffers.getBuffer(0)[15], 0.75f);
}

TEST_F(RenderRampsTest, OverlongSubBlockIsLimitedToTheBuffers)
{
    list.renderRamps(10000, buffers);
    // blockLength is capped at the ramp's capacity, so readers never run past the buffers.
    EXPECT_EQ(buffers.blockLength, ParameterRamp::capacity);
}
} // namespace
