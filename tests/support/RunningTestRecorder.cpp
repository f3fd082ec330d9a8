/*
 * Installs a googletest listener, but only when ZEFRIN_TEST_RUNNING_FILE names a file. The
 * listener writes "Suite.name" to that file as each test starts and empties it as each test ends.
 */
#include "RunningTestRecorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

namespace
{
class RunningTestRecorder final : public testing::EmptyTestEventListener
{
public:
    explicit RunningTestRecorder(std::string file) : path(std::move(file)) {}

    void OnTestStart(const testing::TestInfo& test) override
    {
        record(std::string(test.test_suite_name()) + "." + test.name());
    }

    void OnTestEnd(const testing::TestInfo&) override { record({}); }

private:
    // Truncating on every write leaves one name or nothing in the file, so after a hang it names
    // the last test started.
    void record(const std::string& name) const { std::ofstream(path, std::ios::trunc) << name; }

    std::string path;
};
} // namespace

namespace test_support
{
void recordRunningTestsWhereAsked()
{
    const char* path = std::getenv("ZEFRIN_TEST_RUNNING_FILE");
    if (path == nullptr || *path == '\0')
        return;
    // The listener list owns and deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new RunningTestRecorder(path));
}
} // namespace test_support
