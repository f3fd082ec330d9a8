#include "HostingFixture.h"
#include "RestartRecorder.h"
#include "support/MessageLoop.h"

// This program is named "Ardour", so the framework's host gives that name to the plug-in. Ardour
// 7.3 holds a lock across its state load that its restartComponent takes again: the plug-in asks
// it to re-read the values only once the load has returned, and then it does ask. It asks from its
// own message thread, as the framework's wrapper asks every host, and the framework's host asserts
// on a request off its message thread: that assertion, and only that one, is let pass here
// (tests/CMakeLists.txt).
TEST(ArdourHost, RestartRequestOfARestoreComesOnlyAfterTheHostsCall)
{
    auto source = loadBuiltPlugin();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->setParameterFromText("DryWet", "70"));
    const juce::MemoryBlock saved = source->saveState();

    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
    RestartRecorder recorder(*plugin);
    ASSERT_TRUE(test_support::flushPostedMessages());
    const int restartsBefore = recorder.restarts;

    recorder.insideTheHostsCall = true;
    plugin->restoreState(saved);
    recorder.insideTheHostsCall = false;
    EXPECT_EQ(recorder.restartsInsideTheHostsCall, 0);

    ASSERT_TRUE(test_support::pumpUntil([&] { return recorder.restarts > restartsBefore; }))
        << "the request to re-read the parameters never reached the host";
    EXPECT_EQ(recorder.positionsAtLastRestart, parameterPositions(*source));
}
