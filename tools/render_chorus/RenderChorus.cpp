#include <juce_audio_formats/juce_audio_formats.h>

int main(int argc, char* argv[])
{
    juce::ignoreUnused(argc, argv);
    return 0;
}
