#include "support/ChildRole.h"
#include "support/RunningTestRecorder.h"
#include "support/TestDisplay.h"
#include "support/UserFonts.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>

// Hosts create plug-ins on their message thread: one for the whole test program. The plug-in's
// settings and user presets go to a private home folder, never the real one.
int main(int argc, char** argv)
{
    // A test's second process plays its role in the test's home, and runs no tests.
    if (const auto played = test_support::playChildRoleAskedFor(argc, argv))
        return *played;
    testing::InitGoogleTest(&argc, argv);
    test_support::recordRunningTestsWhereAsked();
    // Listing the tests opens no window: the build lists them, with or without a display.
    if (!GTEST_FLAG_GET(list_tests) && !test_support::hasDisplayForWindows("hosting_tests"))
        return EXIT_FAILURE;

    const juce::File home = juce::File::createTempFile("zefrin-hosting-home");
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DOCUMENTS_DIR");
    // The plug-in's editor lists the user's fonts with these among them.
    test_support::placeFontsNamedInOtherEncodings(home);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        result = RUN_ALL_TESTS();
    }
    home.deleteRecursively();
    return result;
}
