#pragma once

namespace test_support
{
// Where the test command asks for it (ZEFRIN_TEST_RUNNING_FILE names a file), keeps the name of
// the test that is running in that file, and nothing between tests: a shard that times out is
// then named by the test it hung in, which its brief output never names. For the test
// program's main(), once googletest is initialised.
void recordRunningTestsWhereAsked();
} // namespace test_support
