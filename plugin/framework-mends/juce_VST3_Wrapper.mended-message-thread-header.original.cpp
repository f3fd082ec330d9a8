#include "../utility/juce_LinuxMessageThread.h"
