#include "processor/HostCallGuard.h"
#include "support/CancelledThread.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

namespace
{
struct NotAStandardException
{
    int code = 0;
};
} // namespace

// Whatever a call throws, standard or not, stops at the guard, and the guard says the call did not
// run to its end; a call that ends normally is reported as done.
TEST(HostCallGuard, NothingThrownReachesTheCaller)
{
    const struct
    {
        const char* name;
        std::function<void()> call;
        bool completes;
    } cases[] = {
        {"returns", [] {}, true},
        {"standard error", [] { throw std::runtime_error("state"); }, false},
        {"allocation failure", [] { throw std::bad_alloc(); }, false},
        {"integer", [] { throw 42; }, false},
        {"text", [] { throw std::string("state"); }, false},
        {"own type", [] { throw NotAStandardException{7}; }, false},
    };
    for (const auto& entry : cases)
    {
        bool answer = !entry.completes;
        EXPECT_NO_THROW(answer = runGuardedForHost(entry.call)) << entry.name;
        EXPECT_EQ(answer, entry.completes) << entry.name;
    }
}

// A host may cancel its thread while the thread is inside a call into the plug-in: the thread
// unwinds to its end through the guard, and the guard reports nothing, since it never returns.
TEST(HostCallGuardThread, ACancelledThreadEndsAsCancelled)
{
    bool guardReturned = false;
    EXPECT_TRUE(test_support::CancelledThread::endsCancelled([&](const auto& waitToBeCancelled) {
        runGuardedForHost(waitToBeCancelled);
        guardReturned = true;
    }));
    EXPECT_FALSE(guardReturned);
}
