// Every preset manager over the built-in archive shares one factory set read once per process;
// what one manager changes stays its own.
#include "PresetTestSupport.h"

#include "presets/FactoryPresetSet.h"

#include <gtest/gtest.h>

namespace
{
using namespace presets_test;

// What the browser shows of a factory preset.
struct FactoryPresetView
{
    juce::String name;
    juce::String directory;
    int archiveEntryIndex;
    bool favourite;
    std::vector<juce::String> folders;
    std::vector<juce::String> categories;

    bool operator==(const FactoryPresetView&) const = default;
};

std::vector<FactoryPresetView> factoryViewOf(const PresetManager& manager)
{
    std::vector<FactoryPresetView> views;
    for (const Preset* preset : manager.getPresets())
        if (preset->kind == PresetKind::factory)
            views.push_back({preset->name, preset->directory->name, preset->archiveEntryIndex, preset->favourite,
                             preset->folders, preset->categories});
    return views;
}

class FactoryPresetSharing : public ManagerFixtureBase, public testing::Test
{
protected:
    // Another manager over the same archive and folders, with a delegate of its own.
    struct OtherManager
    {
        TestDelegate delegate;
        std::unique_ptr<PresetManager> manager;
    };

    std::unique_ptr<OtherManager> startAnother() const
    {
        auto other = std::make_unique<OtherManager>();
        other->manager = makeManager();
        other->delegate.manager = other->manager.get();
        other->manager->initialise(&other->delegate, nullptr, makeParameterState(other->delegate.parameterList));
        return other;
    }

    static std::shared_ptr<const FactoryPresetSet> builtInSet()
    {
        return FactoryPresetSet::of(FactoryPresetArchive::data, FactoryPresetArchive::size, "chprs");
    }
};

TEST_F(FactoryPresetSharing, ManagersShareOneSetAndSeeIdenticalPresets)
{
    EXPECT_EQ(builtInSet(), builtInSet()) << "read once";

    PresetManager& first = start();
    const auto second = startAnother();
    const auto firstView = factoryViewOf(first);
    ASSERT_EQ(firstView.size(), 48u);
    EXPECT_EQ(firstView, factoryViewOf(*second->manager));
    // Each manager owns its presets: the same entries, never the same objects.
    EXPECT_NE(first.getPresets()[1], second->manager->getPresets()[1]);

    // Loading a factory preset from the shared text gives both the same values.
    for (const char* name : {"BREATH", "RAINBOW", "BAD TAPE"})
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(first.selectPresetByName(name, true));
        ASSERT_TRUE(second->manager->selectPresetByName(name, true));
        EXPECT_TRUE(delegate.state.isEquivalentTo(second->delegate.state));
    }
    EXPECT_EQ(numberOf(delegate.state, "DelayLineCount"), 1.0) << "Bad tape's own value";
}

TEST_F(FactoryPresetSharing, ChangesInOneManagerStayOutOfTheSharedSet)
{
    PresetManager& first = start();
    const auto second = startAnother();
    const auto original = factoryViewOf(first);

    // What a user and the category scan can change about factory presets, in the first manager.
    first.applyFavourites("FACTORY/BREATH\nFACTORY/RAINBOW\n");
    for (Preset* preset : first.getPresets())
        preset->categories.push_back("changed");
    first.currentFolder = first.getDirectories().back();
    first.presetListNeedsSort = true;
    first.sortPresetListIfNeeded();
    ASSERT_NE(factoryViewOf(first), original);

    EXPECT_EQ(factoryViewOf(*second->manager), original) << "a manager that already existed";
    EXPECT_EQ(factoryViewOf(*startAnother()->manager), original) << "a manager made afterwards";
    for (const auto& item : builtInSet()->items())
        EXPECT_EQ(std::count(item.categories.begin(), item.categories.end(), juce::String("changed")), 0) << item.name;
}
} // namespace
