/*
 * A single function that returns the fixed text "probe" and reads nothing.
 */
#include <juce_core/juce_core.h>
juce::String zefrinProbe() { return "probe"; }
