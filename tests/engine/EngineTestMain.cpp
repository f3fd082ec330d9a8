/*
 * Initialises GoogleTest, applies running-test recording where asked, then runs every test.
 */
#include "support/RunningTestRecorder.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    test_support::recordRunningTestsWhereAsked();
    return RUN_ALL_TESTS();
}
