#include <juce_audio_processors/format_types/juce_VST3Common.h>
