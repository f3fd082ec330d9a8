// Start-up time of the preset manager: a host builds a plug-in for every scan, so construction
// plus initialise is time a user waits for.
#include "bench/support/InstanceCreation.h"
#include "plugin/ChorusProcessor.h"
#include "presets/PresetFolders.h"
#include "processor/SettingsFileFormat.h"
#include "tests/presets/PresetTestSupport.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using presets_test::ManagerFixtureBase;

void measureStartUp(benchmark::State& state, int userPresetCount)
{
    ManagerFixtureBase fixture;
    for (int i = 0; i < userPresetCount; ++i)
        fixture.writeUserPreset("User Preset " + juce::String(i), {"pad", "warm"}, {{"DryWet", i % 100}});

    for (auto _ : state)
    {
        const auto started = std::chrono::steady_clock::now();
        auto manager = fixture.makeManager();
        fixture.delegate.manager = manager.get();
        manager->initialise(&fixture.delegate, nullptr,
                            presets_test::makeParameterState(fixture.delegate.parameterList));
        const auto finished = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(finished - started).count());

        benchmark::DoNotOptimize(manager->getCurrentPreset());
        // Destruction waits for the category scan's current step; not part of start-up.
        fixture.delegate.manager = nullptr;
        manager.reset();
    }
    state.counters["presets"] = static_cast<double>(48 + 1 + userPresetCount);
}

void FactorySetOnly(benchmark::State& state)
{
    measureStartUp(state, 0);
}

void FactorySetAnd200UserPresets(benchmark::State& state)
{
    measureStartUp(state, 200);
}

// What a host waits for when it creates an instance while the user has thousands of presets:
// the whole processor, in the benchmark's own HOME, whose user preset folder holds them.
void InstanceCreationWith5000UserPresets(benchmark::State& state)
{
    constexpr int userPresetCount = 5000;
    const auto userFolder = PresetFolders().userPresetFolder();
    for (int i = 0; i < userPresetCount; ++i)
        ManagerFixtureBase::writeFile(userFolder.getChildFile("User Preset " + juce::String(i) + ".chprs"),
                                      ManagerFixtureBase::presetDocument({"pad", "warm"}, {{"DryWet", i % 100}}));

    bench_support::timeInstanceCreation(state);
    userFolder.deleteRecursively();
}

// The favourites come from a settings file that other programs may write: a star clicked among
// thousands of presets, made to the largest text the file admits and applied back, must cost
// what a few lines do.
void FavouritesOfAFullSettingsFile(benchmark::State& state)
{
    constexpr int userPresetCount = 5000;
    ManagerFixtureBase fixture;
    for (int i = 0; i < userPresetCount; ++i)
        fixture.writeUserPreset("User Preset " + juce::String(i), {"pad"}, {{"DryWet", i % 100}});
    auto manager = fixture.makeManager();
    fixture.delegate.manager = manager.get();
    manager->initialise(&fixture.delegate, nullptr, presets_test::makeParameterState(fixture.delegate.parameterList));

    juce::MemoryOutputStream lines;
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i)
        // Every other line names a listed preset (starring it), the rest presets not listed.
        lines << (i % 2 == 0 ? "USER/USER PRESET " + juce::String(i / 2 % userPresetCount) : "USER/NOT LISTED " + juce::String(i))
              << "\n";
    const auto text = lines.toUTF8();
    fixture.delegate.favourites = text;
    manager->applyFavourites(text);
    auto* starred = manager->getPresets().back();
    for (auto _ : state)
    {
        starred->setFavourite(!starred->favourite);
        manager->saveFavourites();
    }
    state.counters["bytes"] = static_cast<double>(text.getNumBytesAsUTF8());
    fixture.delegate.manager = nullptr;
}

BENCHMARK(FavouritesOfAFullSettingsFile)
    ->Arg(10)
    // About the settings file's bound of text.
    ->Arg(static_cast<int>(SettingsFileFormat::largestContentSize / 32))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FactorySetOnly)->Name("PresetManagerStartUp/FactorySetOnly")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FactorySetAnd200UserPresets)
    ->Name("PresetManagerStartUp/FactorySetAnd200UserPresets")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(InstanceCreationWith5000UserPresets)->Unit(benchmark::kMillisecond);
} // namespace
