#include <gtest/gtest.h>

#include <cstdio>

// Not run with the others: the test scripts' own test runs it as a shard that hangs, and checks
// that its timeout names this test. It says it has started, then waits for standard input to end,
// which that test holds open until the shard has been ended.
TEST(HangingShardTest, DISABLED_WaitsUntilEnded)
{
    std::puts("started");
    std::fflush(stdout);
    while (std::getchar() != EOF)
    {
    }
}
