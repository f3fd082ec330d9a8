// A small VST3 host: loads a bundle, shows what a host sees, sets parameters, renders audio
// and saves or loads the plug-in's state.
#include "HostedPlugin.h"
#include "common/CommandLine.h"
#include "common/DemoSignal.h"
#include "common/WavFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstdlib>
#include <iostream>

namespace
{
// The parsed command line; a default-constructed File in any file field means its option was not
// given.
struct Options
{
    juce::File bundle;
    bool showInfo = false;
    juce::StringPairArray settings;
    // The --set Ids in the order given, while settings maps each Id to its last value.
    juce::StringArray settingOrder;
    juce::File loadState, saveState, renderTo, input;
    double sampleRate = 48000.0;
    int blockSize = 512;
};

constexpr std::string_view usage =
    "usage: zefrin_host <plug-in.vst3> [--info] [--set Id=value]... [--load-state file]\n"
    "                   [--render out.wav [--input in.wav]] [--save-state file]\n"
    "                   [--sample-rate hz] [--block samples]\n"
    "       zefrin_host --help\n"
    "Without --input, --render plays a generated demo signal through the plug-in.\n";

// The options that take a value; --info is the one option that takes none.
const juce::StringArray valueOptions{"--set", "--load-state", "--save-state", "--render", "--input", "--sample-rate",
                                     "--block"};

// Reads the command line into the options; returns what is wrong with it, or nothing.
juce::String parse(int argc, char* argv[], Options& options)
{
    if (argc < 2)
        return "no plug-in given";
    if (CommandLine::isOption(argv[1]))
        return "expected the plug-in first, not " + juce::String(argv[1]);
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    // A relative path is resolved against the working directory, as for every file option below.
    options.bundle = cwd.getChildFile(argv[1]);
    for (int i = 2; i < argc; ++i)
    {
        const juce::String flag(argv[i]);
        if (flag == "--info")
        {
            options.showInfo = true;
            continue;
        }
        if (! CommandLine::isOption(argv[i]))
            return "unexpected argument " + flag;
        if (! valueOptions.contains(flag))
            return "unknown option " + flag;
        // A value never starts with "-": "--render --help" names no file.
        if (i + 1 >= argc || CommandLine::isOption(argv[i + 1]))
            return flag + " needs a value";
        // Consumes the value, so the loop goes on from the argument after it.
        const juce::String value(argv[++i]);
        if (flag == "--set")
        {
            if (! value.contains("="))
                return "--set needs Id=value, not " + value;
            // Splits at the first "=" only: "Depth=a=b" sets Id "Depth" to "a=b"; a repeated Id is
            // added to the order again and applied with its last value each time.
            options.settingOrder.add(value.upToFirstOccurrenceOf("=", false, false));
            options.settings.set(options.settingOrder.strings.getLast(), value.fromFirstOccurrenceOf("=", false, false));
        }
        else if (flag == "--load-state")
            options.loadState = cwd.getChildFile(value);
        else if (flag == "--save-state")
            options.saveState = cwd.getChildFile(value);
        else if (flag == "--render")
            options.renderTo = cwd.getChildFile(value);
        else if (flag == "--input")
            options.input = cwd.getChildFile(value);
        else if (flag == "--sample-rate")
            options.sampleRate = value.getDoubleValue();
        else
            options.blockSize = value.getIntValue();
    }
    if (options.sampleRate <= 0.0 || options.blockSize <= 0)
        return "the sample rate and the block size must be positive";
    return {};
}

void printInfo(HostedPlugin& plugin)
{
    const juce::PluginDescription& d = plugin.description();
    std::cout << d.name << " " << d.version << " by " << d.manufacturerName << " (" << d.pluginFormatName
              << ", category " << d.category << ", identifier " << d.fileOrIdentifier << ")\n";
    auto& processor = plugin.processor();
    // Names the first input and output buses and the first program, as a host's plug-in list shows
    // them.
    std::cout << "Buses: " << processor.getBus(true, 0)->getName() << " -> " << processor.getBus(false, 0)->getName()
              << "; programs: " << processor.getNumPrograms() << " (\"" << processor.getProgramName(0) << "\")\n";
    std::cout << "Parameters:\n";
    for (juce::AudioProcessorParameter* parameter : processor.getParameters())
        std::cout << "  " << HostedPlugin::identifierOf(*parameter) << " = " << parameter->getCurrentValueAsText()
                  << "  (normalised " << parameter->getValue() << ", steps " << parameter->getNumSteps() << ")\n";
}

bool readFile(const juce::File& file, juce::MemoryBlock& data)
{
    return file.existsAsFile() && file.loadFileAsData(data);
}

bool loadInput(const juce::File& file, juce::AudioBuffer<float>& audio, double& sampleRate)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    if (reader == nullptr)
        return false;
    // The buffer is sized to two channels of the file's length before reading, and the run then
    // goes on at the file's rate, not --sample-rate.
    audio.setSize(2, static_cast<int>(reader->lengthInSamples));
    reader->read(&audio, 0, audio.getNumSamples(), 0, true, true);
    sampleRate = reader->sampleRate;
    return true;
}

int run(const Options& options)
{
    juce::AudioBuffer<float> audio;
    double sampleRate = options.sampleRate;
    // The input is read before the plug-in loads so the plug-in is prepared at the file's rate;
    // --input without --render is never read.
    if (options.renderTo != juce::File() && options.input != juce::File() && ! loadInput(options.input, audio, sampleRate))
    {
        std::cerr << "Cannot read " << options.input.getFullPathName() << "\n";
        return 1;
    }

    juce::String error;
    std::unique_ptr<HostedPlugin> plugin = HostedPlugin::load(options.bundle, sampleRate, options.blockSize, error);
    if (plugin == nullptr)
    {
        std::cerr << error << "\n";
        return 1;
    }

    if (options.loadState != juce::File())
    {
        juce::MemoryBlock state;
        if (! readFile(options.loadState, state))
        {
            std::cerr << "Cannot read " << options.loadState.getFullPathName() << "\n";
            return 1;
        }
        // Stored state is restored before the --set values, so values given on the command line
        // override it.
        plugin->restoreState(state);
    }

    for (const juce::String& id : options.settingOrder)
        if (! plugin->setParameterFromText(id, options.settings[id]))
        {
            std::cerr << "No parameter " << id << "\n";
            return 1;
        }
    // Settling after a --set hands the new values over before info, render or save read them.
    if (! options.settingOrder.isEmpty())
        plugin->settle();

    // Printed after the settings and the settle, so the listing shows the values just set.
    if (options.showInfo)
        printInfo(*plugin);

    if (options.renderTo != juce::File())
    {
        if (options.input == juce::File())
        {
            // Eight seconds of demo at the run's rate: 384000 samples per channel at 48000 Hz.
            const StereoSignal demo = makeDemoSignal(sampleRate);
            audio.setSize(2, static_cast<int>(demo.left.size()));
            audio.copyFrom(0, 0, demo.left.data(), audio.getNumSamples());
            audio.copyFrom(1, 0, demo.right.data(), audio.getNumSamples());
        }
        plugin->render(audio, options.blockSize);
        if (! writeWavFile(options.renderTo, audio, sampleRate))
        {
            std::cerr << "Cannot write " << options.renderTo.getFullPathName() << "\n";
            return 1;
        }
        std::cout << "Rendered " << audio.getNumSamples() / sampleRate << " s through " << plugin->description().name
                  << " into " << options.renderTo.getFullPathName() << "\n";
    }

    // Saved last, so the file holds the restored state, the settings and whatever the render left
    // in the plug-in.
    if (options.saveState != juce::File())
    {
        const juce::MemoryBlock state = plugin->saveState();
        if (! options.saveState.replaceWithData(state.getData(), state.getSize()))
        {
            std::cerr << "Cannot write " << options.saveState.getFullPathName() << "\n";
            return 1;
        }
        std::cout << "Saved the plug-in state (" << state.getSize() << " bytes) to " << options.saveState.getFullPathName() << "\n";
    }
    return 0;
}
} // namespace

int main(int argc, char* argv[])
{
    // Checked before parsing, so --help anywhere answers with status 0, even where parse would
    // have taken it as a value.
    if (CommandLine::answersUsageRequest(argc, argv, usage))
        return 0;
    Options options;
    // A refused command line prints the problem and the usage on the error stream and exits with
    // 2.
    if (const juce::String problem = parse(argc, argv, options); problem.isNotEmpty())
        return CommandLine::refuse("zefrin_host", problem.toStdString(), usage);
    // The host shows no window, so the plug-in it loads runs without a display: a render never
    // depends on a window system, nor ends when one goes away.
    unsetenv("DISPLAY");
    // Starts the framework's message handling that settle dispatches, for as long as run lasts.
    juce::ScopedJuceInitialiser_GUI juce;
    return run(options);
}
