#pragma once

#include "OverlayTestSupport.h"
#include "editor/PresetBrowser.h"
#include "plugin/ChorusProcessor.h"
#include "presets/PresetFolders.h"
#include "processor/UserSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace overlay_test
{
// Does what the header and the editor do with the browser's requests: changes the real preset
// manager and pushes the new list and the highlighted preset back.
class BrowserDriver : public PresetBrowserDelegate
{
public:
    BrowserDriver(PresetManager& manager, PresetBrowser& presetBrowser) : presets(manager), browser(presetBrowser) {}

    void pushList()
    {
        browser.setPresets(presets.getFilteredPresets());
        browser.selectPreset(presets.getSelectedPreset());
    }

    void directorySelected(PresetDirectory* directory) override
    {
        presets.currentFolder = directory;
        pushList();
    }
    void presetSelected(Preset* preset) override
    {
        presets.loadPreset(preset);
        browser.selectPreset(preset);
    }
    void savePreset() override
    {
        if (auto* current = presets.getCurrentPreset())
            presets.savePreset(current->name, current->categories);
        pushList();
    }
    void savePresetAs(juce::String name, std::vector<juce::String> categories) override
    {
        if (presets.savePreset(name, categories))
            presets.selectPresetByName(name, false);
        pushList();
    }
    void deletePreset() override
    {
        presets.deletePreset(presets.getCurrentPreset());
        pushList();
    }
    void categoriesChanged(std::vector<juce::String> selected) override
    {
        presets.selectedCategories = std::move(selected);
        pushList();
    }
    void searchTextChanged(juce::String text) override
    {
        presets.searchText = text;
        pushList();
    }
    void favouriteToggled() override
    {
        presets.saveFavourites();
        ++favouriteClicks;
    }

    PresetManager& presets;
    PresetBrowser& browser;
    int favouriteClicks = 0;
};

// A real chorus processor with the factory set and its own user presets (the test program's
// home is a temporary folder), and a browser over the overlay area driven through it.
class PresetBrowserFixture : public testing::Test
{
protected:
    PresetBrowserFixture()
    {
        clearUserFiles();
        processor = std::make_unique<ChorusProcessor>();
        presets().sortPresetListIfNeeded();
        EXPECT_TRUE(pumpUntil([this] { return presets().hasCategoryScanFinished(); }));
        browser = std::make_unique<PresetBrowser>(std::vector<juce::String>{"warm", "wide", "subtle"}, false);
        driver = std::make_unique<BrowserDriver>(presets(), *browser);
        browser->delegate = driver.get();
        stage = std::make_unique<Stage>(*browser);
        browser->setDirectories(presets().getDirectories());
        driver->pushList();
    }
    ~PresetBrowserFixture() override
    {
        stage.reset();
        browser.reset();
        processor.reset();
        clearUserFiles();
    }

    static void clearUserFiles()
    {
        PresetFolders().userPresetFolder().deleteRecursively();
        UserSettings::defaultLocation().deleteFile();
    }

    PresetManager& presets() { return *processor->presetManager; }

    Preset* find(const juce::String& name)
    {
        for (auto* preset : presets().getPresets())
            if (preset->name == name)
                return preset;
        return nullptr;
    }

    std::vector<juce::String> listedNames()
    {
        std::vector<juce::String> names;
        for (auto* item : browser->presetModel.getItems())
            names.push_back(item->name);
        return names;
    }

    juce::Component* rowOf(juce::ListBox& list, int row) { return list.getComponentForRowNumber(row); }

    std::unique_ptr<ChorusProcessor> processor;
    std::unique_ptr<PresetBrowser> browser;
    std::unique_ptr<BrowserDriver> driver;
    std::unique_ptr<Stage> stage;
};
} // namespace overlay_test
