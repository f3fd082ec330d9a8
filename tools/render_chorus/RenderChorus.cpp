// Renders a generated stereo test signal through the chorus engine with its default settings.
#include "engine/kernel/ChorusDSPKernel.h"
#include "engine/kernel/KernelPreparation.h"
#include "common/CommandLine.h"
#include "common/DemoSignal.h"
#include "common/WavFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <iostream>

namespace
{
// One rate serves the generated signal, the kernel's preparation and the WAV header, so the
// written file plays at the rate it was rendered at.
constexpr double demoSampleRate = 48000.0;
constexpr int demoChannels = 2;
constexpr std::string_view usage = "usage: render_chorus [out.wav]\n"
                                   "       render_chorus --help\n"
                                   "Writes a generated stereo signal through the chorus at its default settings\n"
                                   "into out.wav (chorus-demo.wav in the working folder without one).\n";

// Processes the buffer in place in 512-frame blocks: the input and output buses point at the same
// channel pointers, so the kernel overwrites each block with its output.
void renderThroughKernel(juce::AudioBuffer<float>& audio)
{
    ChorusDSPKernel kernel;
    prepareKernelForPlayback(kernel, demoSampleRate, demoChannels);
    // One input bus and one output bus; each block reseats their single entry.
    kernel.inputBuses.resize(1);
    kernel.outputBuses.resize(1);

    constexpr int blockSize = 512;
    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        // The last block takes whatever remains, e.g. 1000 samples give blocks of 512 and 488.
        const int length = std::min(blockSize, audio.getNumSamples() - start);
        // Pointers are taken at the block's start, so the kernel sees only this block's frames.
        float* channels[demoChannels] = {audio.getWritePointer(0, start), audio.getWritePointer(1, start)};
        kernel.inputBuses[0] = channels;
        kernel.outputBuses[0] = channels;
        kernel.process(static_cast<uint64_t>(length), 0, 0);
    }
}
} // namespace

int main(int argc, char* argv[])
{
    if (CommandLine::answersUsageRequest(argc, argv, usage))
        return 0;
    // More than one argument is refused rather than the extras ignored.
    if (argc > 2)
        return CommandLine::refuse("render_chorus", "one output file at most", usage);
    // A lone argument that looks like an option is refused instead of being taken as a file name.
    if (argc == 2 && CommandLine::isOption(argv[1]))
        return CommandLine::refuse("render_chorus", std::string("unknown option ") + argv[1], usage);
    const juce::File output = argc > 1 ? juce::File::getCurrentWorkingDirectory().getChildFile(argv[1])
                                       : juce::File::getCurrentWorkingDirectory().getChildFile("chorus-demo.wav");

    const StereoSignal demo = makeDemoSignal(demoSampleRate);
    // The buffer length follows the left channel, and both copies use that same count.
    juce::AudioBuffer<float> audio(demoChannels, static_cast<int>(demo.left.size()));
    audio.copyFrom(0, 0, demo.left.data(), audio.getNumSamples());
    audio.copyFrom(1, 0, demo.right.data(), audio.getNumSamples());
    renderThroughKernel(audio);

    if (! writeWavFile(output, audio, demoSampleRate))
    {
        std::cerr << "Could not write " << output.getFullPathName() << "\n";
        return 1;
    }
    // The duration is samples over rate, e.g. 96000 samples at 48000 Hz print as 2 s.
    std::cout << "Wrote " << audio.getNumSamples() / demoSampleRate << " s of chorused audio ("
              << demoSampleRate << " Hz, stereo, 32-bit float) to " << output.getFullPathName() << "\n";
    return 0;
}
