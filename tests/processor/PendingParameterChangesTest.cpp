/*
 * Tests a table of pending parameter changes indexed by parameter number. request keeps only the
 * latest value for each index. drain hands every stored change to a callback in ascending index
 * order and leaves the table empty. isSending reports the index being handed over, but only inside
 * the callback and only on the draining thread. The helper collects one drain into a vector, so a
 * test can compare the whole result at once.
 */
#include "processor/PendingParameterChanges.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using Changes = std::vector<std::pair<int, float>>;

// Gathers index–value pairs in the order the callback receives them; on a table already drained
// the list comes back empty.
Changes drained(PendingParameterChanges& pending)
{
    Changes changes;
    pending.drain([&](int index, float value) { changes.emplace_back(index, value); });
    return changes;
}

TEST(PendingParameterChangesTest, LaterRequestReplacesTheValueAndDrainEmpties)
{
    PendingParameterChanges pending(15);
    pending.request(13, 20.0f);
    pending.request(13, 45.0f);
    // The second request for index 13 overwrites 20 with 45, so exactly one change comes out, not
    // two.
    EXPECT_EQ(drained(pending), (Changes{{13, 45.0f}}));
    EXPECT_TRUE(pending.isEmpty());
    EXPECT_TRUE(drained(pending).empty());
}

TEST(PendingParameterChangesTest, DrainsInAscendingIndexOrder)
{
    PendingParameterChanges pending(15);
    pending.request(13, 1.0f);
    pending.request(0, 2.0f);
    pending.request(12, 3.0f);
    EXPECT_EQ(drained(pending), (Changes{{0, 2.0f}, {12, 3.0f}, {13, 1.0f}}));
}

TEST(PendingParameterChangesTest, IndicesOutsideTheTableAreIgnored)
{
    PendingParameterChanges pending(15);
    pending.request(-1, 1.0f);
    // A table built for 15 accepts indices 0 to 14, so -1 and 15 are both dropped and nothing is
    // stored.
    pending.request(15, 1.0f);
    EXPECT_TRUE(pending.isEmpty());
}

TEST(PendingParameterChangesTest, ClearDropsEverything)
{
    PendingParameterChanges pending(4);
    pending.request(1, 1.0f);
    pending.request(3, 1.0f);
    pending.clear();
    EXPECT_TRUE(drained(pending).empty());
}

// Only what drain sends, only while it sends it and only on the draining thread counts as sent:
// another thread's change at that moment is a change of its own.
TEST(PendingParameterChangesTest, IsSendingOnlyTheChangeBeingSentOnTheDrainingThread)
{
    PendingParameterChanges pending(15);
    PendingParameterChanges other(15);
    pending.request(12, 1.0f);
    pending.request(13, 2.0f);
    std::vector<std::pair<int, bool>> seen;
    bool seenByOtherThread = true;
    bool seenByOtherTable = true;
    pending.drain([&](int index, float) {
        seen.emplace_back(index, pending.isSending(index));
        // Taking 25 minus the index swaps 12 and 13, so each call also probes the change not being
        // sent at that moment; this is why the expected list pairs each index with true and its
        // partner with false.
        seen.emplace_back(25 - index, pending.isSending(25 - index));
        seenByOtherTable = other.isSending(index);
        // The thread is joined at once, so the flag is written before drain moves on to the next
        // change.
        std::thread([&] { seenByOtherThread = pending.isSending(index); }).join();
    });
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{12, true}, {13, false}, {13, true}, {12, false}}));
    EXPECT_FALSE(seenByOtherThread);
    EXPECT_FALSE(seenByOtherTable);
    EXPECT_FALSE(pending.isSending(12));
    EXPECT_FALSE(pending.isSending(13));
}

// A sender that throws leaves no change marked as being sent.
TEST(PendingParameterChangesTest, NothingStaysMarkedAsSentWhenASendThrows)
{
    PendingParameterChanges pending(15);
    pending.request(12, 1.0f);
    // The mark set for index 12 must be cleared even though the callback leaves by throwing.
    EXPECT_THROW(pending.drain([](int, float) { throw std::runtime_error("host refused"); }), std::runtime_error);
    EXPECT_FALSE(pending.isSending(12));
}
} // namespace
