// Star changes waiting beside the settings file while another program holds its lock for long:
// a click must cost the same however many wait, the first store after the wait well under half
// a second (it runs on the lock waiter's thread), an opening must not read again the files
// that never apply, and a close must not wait for the store's removals.
#include "processor/SettingsFolderLock.h"
#include "processor/SettingsLockWaiter.h"
#include "processor/UserSettings.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <thread>

namespace
{
juce::File settingsFileIn(const char* folderName)
{
    const auto folder = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(folderName);
    folder.deleteRecursively();
    folder.createDirectory();
    return folder.getChildFile("ZEFRIN Chorus.settings");
}

// A click's edit as an instance with a list of presets and some favourites hands it on.
FavouritesText::Edit click(int number)
{
    std::vector<FavouritesText::Entry> listed;
    std::vector<FavouritesText::Entry> held;
    for (int i = 0; i < 200; ++i)
    {
        listed.push_back({"USER", "PRESET " + juce::String(i)});
        if (i % 4 == 0)
            held.push_back(listed.back());
    }
    return FavouritesText::Edit(listed, {{{"USER", "PRESET " + juce::String(number % 200)}, number % 2 == 0}}, held);
}

void leaveClicks(UserSettings& settings, int count)
{
    for (int i = 0; i < count; ++i)
        settings.storeFavourites(click(i), UserSettings::LockWait::leaveEditFile);
}

void StarClickUnderABusyLock(benchmark::State& state)
{
    UserSettings settings(settingsFileIn("click-under-a-busy-lock"));
    settings.storeFavourites(click(0));
    const SettingsFolderLock heldByAnother(settings.getFile().getParentDirectory());
    leaveClicks(settings, static_cast<int>(state.range(0)));
    int number = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(settings.storeFavourites(click(++number), UserSettings::LockWait::leaveEditFile));
}
BENCHMARK(StarClickUnderABusyLock)->Arg(0)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The store the lock waiter's thread makes once the lock is free, in a process that has read
// none of the waiting files yet.
void FirstStoreAfterWaitingClicks(benchmark::State& state)
{
    UserSettings settings(settingsFileIn("first-store-after-waiting-clicks"));
    settings.storeFavourites(click(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        {
            const SettingsFolderLock heldByAnother(settings.getFile().getParentDirectory());
            leaveClicks(settings, static_cast<int>(state.range(0)));
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(settings.storeFavourites(click(0).withChanges({}), UserSettings::LockWait::none));
    }
}
BENCHMARK(FirstStoreAfterWaitingClicks)->Arg(5000)->Iterations(5)->Unit(benchmark::kMillisecond);

// The same store, until the instances can show its result: the lock waiter hands it on as soon
// as the settings file holds it, and removes the applied files after.
void FirstStoreAfterWaitingClicksUntilShown(benchmark::State& state)
{
    UserSettings settings(settingsFileIn("first-store-until-shown"));
    settings.storeFavourites(click(0));
    for (auto _ : state)
    {
        {
            const SettingsFolderLock heldByAnother(settings.getFile().getParentDirectory());
            leaveClicks(settings, static_cast<int>(state.range(0)));
        }
        const auto start = std::chrono::steady_clock::now();
        std::chrono::duration<double> untilShown{};
        settings.storeFavourites(click(0).withChanges({}), UserSettings::LockWait::none,
                                 {[&](const FavouritesStoring&) { untilShown = std::chrono::steady_clock::now() - start; }, {}});
        state.SetIterationTime(untilShown.count());
    }
}
BENCHMARK(FirstStoreAfterWaitingClicksUntilShown)->Arg(5000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// A close (the waiter stopped) while the store after a wait removes the files it applied: it
// stops between two files, however many are left.
void CloseWhileTheStoreAfterAWaitRemoves(benchmark::State& state)
{
    UserSettings settings(settingsFileIn("close-while-the-store-removes"));
    settings.storeFavourites(click(0));
    const auto folder = settings.getFile().getParentDirectory();
    const auto waiting = [&folder] { return folder.getNumberOfChildFiles(juce::File::findFiles, "*.stars"); };
    for (auto _ : state)
    {
        state.PauseTiming();
        {
            const SettingsFolderLock heldByAnother(folder);
            leaveClicks(settings, static_cast<int>(state.range(0)) - waiting());
        }
        SettingsLockWaiter waiter(settings, {});
        waiter.startWaiting(click(0).withChanges({}));
        const auto left = waiting();
        while (waiting() == left)
            std::this_thread::yield();
        state.ResumeTiming();
        waiter.stop();
    }
}
BENCHMARK(CloseWhileTheStoreAfterAWaitRemoves)->Arg(2000)->Iterations(5)->Unit(benchmark::kMillisecond);

// An opening (the favourites with the waiting changes) beside files of another version, which
// this one never applies, once it has looked at them.
void OpeningBesideFilesThatNeverApply(benchmark::State& state)
{
    UserSettings settings(settingsFileIn("opening-beside-files-that-never-apply"));
    settings.storeFavourites(click(0));
    for (int i = 0; i < state.range(0); ++i)
        settings.getFile()
            .getSiblingFile(".ZEFRIN Chorus.settings." + juce::String::toHexString(static_cast<juce::int64>(i) + 1).paddedLeft('0', 16)
                            + "-00000000.stars")
            .replaceWithText("ZEFRIN favourite changes 2\n+ USER/PRESET 1\n");
    benchmark::DoNotOptimize(settings.loadFavouritesWithWaitingChanges());
    for (auto _ : state)
        benchmark::DoNotOptimize(settings.loadFavouritesWithWaitingChanges());
}
BENCHMARK(OpeningBesideFilesThatNeverApply)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace
