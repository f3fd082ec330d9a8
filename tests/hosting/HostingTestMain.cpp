#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>

// Hosts create plug-ins on their message thread: one for the whole test program. The plug-in's
// settings and user presets go to a private home folder, never the real one.
int main(int argc, char** argv)
{
    const juce::File home = juce::File::createTempFile("zefrin-hosting-home");
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DOCUMENTS_DIR");

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    home.deleteRecursively();
    return result;
}
