#include "juce_VST3Common.h"
