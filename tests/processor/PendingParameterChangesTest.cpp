#include "processor/PendingParameterChanges.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
using Changes = std::vector<std::pair<int, float>>;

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

} // namespace
