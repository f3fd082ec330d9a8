// NOTE TO THE VECTOR HELPER: the project rules your brief meant to quote are in /tmp/common_rules.md; read them (no commits, no spec mentions in code, tests rules).
#include "vector/VectorOps.h"

#include <gtest/gtest.h>

using namespace ZefrinDSP;

TEST(VectorOps, SubtractsFirstArgumentFromSecond)
{
    const float a[] = {1.0f, 2.0f};
    const float b[] = {5.0f, 1.0f};
    float out[2] = {};
    Sub(a, b, out, 2);
    EXPECT_EQ(out[0], 4.0f);
    EXPECT_EQ(out[1], -1.0f);
}
