#include "support/ChildRole.h"
#include "support/RunningTestRecorder.h"
#include "support/TemporaryHome.h"
#include "support/TestDisplay.h"
#include "support/UserFonts.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>

// One GUI initialiser for the whole test program: message manager, timers and fonts.
int main(int argc, char** argv)
{
    // A test's second process plays its role in the test's home, and runs no tests.
    if (const auto played = test_support::playChildRoleAskedFor(argc, argv))
        return *played;
    const TemporaryHome home;
    // Every editor these tests open lists the user's fonts with these among them.
    test_support::placeFontsNamedInOtherEncodings(home.get());
    testing::InitGoogleTest(&argc, argv);
    test_support::recordRunningTestsWhereAsked();
    // Listing the tests opens no window: the build lists them, with or without a display.
    if (!GTEST_FLAG_GET(list_tests) && !test_support::hasDisplayForWindows("plugin_tests"))
        return EXIT_FAILURE;
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}
