/*
 * Checks that the test program links a plug-in function returning "probe".
 */
#include <juce_core/juce_core.h>
#include <gtest/gtest.h>
juce::String zefrinProbe();
TEST(Probe, Links) { EXPECT_EQ(zefrinProbe(), juce::String("probe")); }
