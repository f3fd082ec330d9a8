/*
 * Tests ParameterBufferList, the table of per-parameter sample buffers that ramp rendering fills
 * and readers fetch through getBuffer. Reading past the end grows the table with empty entries.
 * Entries prepared in advance are reached without heap allocation and keep their addresses. An
 * entry with copies switched on gives each reader a private copy of its block, made once and then
 * reused until the entry's copied marks are cleared.
 */
#include "engine/parameters/ParameterBufferList.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(ParameterBufferList, ReadingBeyondTheEntriesCreatesThemEmpty)
{
    ParameterBufferList buffers;
    // Reading index 5 of an empty list creates entries 0 to 5, so the count becomes six. The
    // result is null because nothing has been published there.
    EXPECT_EQ(buffers.getBuffer(5), nullptr);
    EXPECT_EQ(buffers.entryCount(), 6u);
    // A newly created entry has one copy slot and copying switched off.
    EXPECT_EQ(buffers.ensureEntry(3).copyCount, 1);
    EXPECT_FALSE(buffers.ensureEntry(3).usesCopies);
}

TEST(ParameterBufferList, PreparedEntriesAreReachedWithoutAllocating)
{
    ParameterBufferList buffers;
    buffers.ensureEntries(15);
    EXPECT_EQ(buffers.entryCount(), 15u);
    ParameterBufferEntry* first = &buffers.ensureEntry(0);

    // The counter starts after ensureEntries, so it measures only the getBuffer calls.
    AllocationCounter counter;
    for (uint64_t index = 0; index < 15; ++index)
        buffers.getBuffer(index);
    EXPECT_EQ(counter.count(), 0u);
    // Reads through getBuffer must not move existing entries, so pointers taken earlier stay
    // valid.
    EXPECT_EQ(&buffers.ensureEntry(0), first) << "entries keep their address";
}

class CopiedBufferTest : public testing::Test
{
protected:
    CopiedBufferTest() : source(64, 0.5f)
    {
        ParameterBufferEntry& entry = buffers.ensureEntry(0);
        entry.data = source.data();
        // Copying is switched on with one copy slot, and the 64-sample block length matches the
        // source. The tests read the copy's first and last samples.
        entry.enableCopies(1);
        buffers.blockLength = 64;
    }

    std::vector<float> source;
    ParameterBufferList buffers;
};

TEST_F(CopiedBufferTest, ReaderGetsAPrivateCopyOfTheBlock)
{
    float* copy = buffers.getBuffer(0);
    ASSERT_NE(copy, source.data());
    EXPECT_EQ(copy[0], 0.5f);
    EXPECT_EQ(copy[63], 0.5f);
    copy[0] = 9.0f;
    EXPECT_EQ(source[0], 0.5f) << "writing the copy leaves the ramp alone";
}

TEST_F(CopiedBufferTest, CopiesOncePerSubBlock)
{
    float* copy = buffers.getBuffer(0);
    copy[0] = 9.0f;
    // The edit survives because the copied mark is still set, so no second copy is made.
    EXPECT_EQ(buffers.getBuffer(0)[0], 9.0f) << "second read in the same sub-block keeps the copy";

    // Clearing the marks makes the next read copy the source again, which replaces the 9.
    buffers.ensureEntry(0).clearCopiedMarks();
    EXPECT_EQ(buffers.getBuffer(0)[0], 0.5f);
}

TEST_F(CopiedBufferTest, UnpublishedEntryGivesNullNotACopy)
{
    // A null data pointer means nothing was published, and getBuffer returns null instead of
    // copying from it.
    buffers.ensureEntry(0).data = nullptr;
    EXPECT_EQ(buffers.getBuffer(0), nullptr);
}
} // namespace
