#include "ChorusProcessor.h"

// What the framework's plug-in wrappers call for every instance they need, temporary ones
// included.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ChorusProcessor();
}
