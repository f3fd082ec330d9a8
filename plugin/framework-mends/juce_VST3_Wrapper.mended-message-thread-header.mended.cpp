#include "juce_LinuxMessageThread.h"
