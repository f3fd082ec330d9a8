#include "support/TemporaryHome.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

// One GUI initialiser for the whole test program: message manager, timers and fonts.
int main(int argc, char** argv)
{
    const TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
