#pragma once

#include "EditorTestSupport.h"
#include "OverlayTestSupport.h"
#include "editor/BrowserListBoxItem.h"
#include "editor/PresetBrowser.h"
#include "plugin/ChorusProcessor.h"
#include "presets/PresetFolders.h"
#include "processor/UserSettings.h"
#include "ui/chorus/ChorusDesign.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace overlay_test
{
// The chorus design with the preset categories a product may give its browser.
class ChorusDesignWithCategories : public ChorusDesign
{
public:
    std::vector<juce::String> getPresetCategories() override { return {"warm", "wide", "subtle"}; }
};

// The framework's editor of a real processor, built from that design.
class OpenCategoriesEditor : public OpenWindowEditor<Editor>
{
public:
    explicit OpenCategoriesEditor(ChorusProcessor& edited)
        : OpenWindowEditor(std::make_unique<Editor>(edited, std::make_unique<ChorusDesignWithCategories>(),
                                                    std::make_unique<ContainerBuilder>()))
    {
    }
};

// Passes every request of the header on to the editor unchanged, counting the favourite clicks.
class CountingHeaderDelegate : public PluginHeaderDelegate
{
public:
    explicit CountingHeaderDelegate(Editor& forwardedTo) : editor(forwardedTo) {}

    void directorySelected(PresetDirectory* directory) override { editor.directorySelected(directory); }
    void presetSelected(Preset* preset) override { editor.presetSelected(preset); }
    void savePreset(Preset* preset) override { editor.savePreset(preset); }
    void savePresetAs(juce::String name, std::vector<juce::String> categories) override
    {
        editor.savePresetAs(std::move(name), std::move(categories));
    }
    void deletePreset(Preset* preset) override { editor.deletePreset(preset); }
    void categoriesChanged(std::vector<juce::String> categories) override
    {
        editor.categoriesChanged(std::move(categories));
    }
    void searchTextChanged(juce::String text) override { editor.searchTextChanged(std::move(text)); }
    void favouriteToggled() override
    {
        ++favouriteClicks;
        editor.favouriteToggled();
    }
    void randomise() override { editor.randomise(); }
    void undo() override { editor.undo(); }
    void redo() override { editor.redo(); }
    void presetBrowserOpened() override { editor.presetBrowserOpened(); }
    void presetBrowserClosed() override { editor.presetBrowserClosed(); }

    Editor& editor;
    int favouriteClicks = 0;
};

// The editor of a real chorus processor with the factory set and its own user presets (the test
// program's home is a temporary folder), in a window, with its preset browser opened by a click
// on the header's preset name. Requests go the product's way: browser, header, editor, preset
// manager, and back. The category scan has finished before a test starts, so the tests wait on
// another thread.
class PresetBrowserThreadTest : public testing::Test
{
protected:
    PresetBrowserThreadTest()
    {
        clearUserFiles();
        processor = std::make_unique<ChorusProcessor>();
        presets().sortPresetListIfNeeded();
        EXPECT_TRUE(pumpUntil([this] { return presets().hasCategoryScanFinished(); }))
            << "the category scan did not finish";
        editor = std::make_unique<OpenCategoriesEditor>(*processor);
        browser = header().browser;
        counter = std::make_unique<CountingHeaderDelegate>(**editor);
        header().delegate = counter.get();
        stage = std::make_unique<EditorStage>(**editor);
        editor_test::tick(**editor);
        stage->mouse.clickCentre(header().presetNameButton);
        EXPECT_TRUE(browser->isShowing()) << "the preset name did not open the browser";
    }
    ~PresetBrowserThreadTest() override
    {
        stage.reset();
        editor.reset();
        counter.reset();
        processor.reset();
        clearUserFiles();
    }

    // The editor's window and real mouse input through it.
    struct EditorStage
    {
        explicit EditorStage(juce::Component& editorWindow) : window(editorWindow), mouse(editorWindow)
        {
            ui_test::parkRealPointer();
        }
        juce::Component& window;
        Mouse mouse;
    };

    // Whatever a test left where the user presets folder belongs: a folder, write-protected or
    // not, or a plain file.
    static juce::File userFolderPath() { return PresetFolders().olderUserPresetFolder().getChildFile("Presets"); }
    static void clearUserFiles()
    {
        const auto folder = userFolderPath();
        if (folder.isDirectory())
            folder.setReadOnly(false, false);
        if (!folder.deleteRecursively())
            ADD_FAILURE() << "could not remove " << folder.getFullPathName();
        UserSettings::defaultLocation().deleteFile();
    }

    static juce::File userFile(const juce::String& name)
    {
        return PresetFolders().userPresetFolder().getChildFile(name + ".chprs");
    }

    PresetManager& presets() { return *processor->presetManager; }
    PluginHeader& header() { return (*editor)->getHeader(); }

    Preset* find(const juce::String& name)
    {
        for (auto* preset : presets().getPresets())
            if (preset->name == name)
                return preset;
        return nullptr;
    }
    Preset* findUser(const juce::String& name)
    {
        for (auto* preset : presets().getPresets())
            if (preset->name == name && preset->kind == PresetKind::user)
                return preset;
        return nullptr;
    }

    // User presets written by the preset manager as they are, shown as the editor shows a new list.
    void addUserPresets(const std::vector<juce::String>& names)
    {
        for (const auto& name : names)
            ASSERT_TRUE(presets().savePreset(name, {"warm"})) << name;
        (*editor)->refreshPresetList();
    }

    std::vector<juce::String> listedNames()
    {
        std::vector<juce::String> names;
        for (auto* item : browser->presetModel.getItems())
            names.push_back(item->name);
        return names;
    }

    juce::Component* rowOf(juce::ListBox& list, int row) { return list.getComponentForRowNumber(row); }

    // The preset's row in the browser's list, scrolled on screen; none when it is not listed.
    BrowserListBoxItem* shownItemOf(Preset* preset)
    {
        const int row = browser->presetModel.indexOf(preset);
        if (row < 0)
            return nullptr;
        browser->presetList.scrollToEnsureRowIsOnscreen(row);
        return dynamic_cast<BrowserListBoxItem*>(rowOf(browser->presetList, row));
    }

    // A click on the preset's row in the browser: the editor loads it.
    void clickRowOf(Preset* preset)
    {
        const int row = browser->presetModel.indexOf(preset);
        ASSERT_GE(row, 0);
        browser->presetList.scrollToEnsureRowIsOnscreen(row);
        stage->mouse.clickCentre(*rowOf(browser->presetList, row));
    }

    std::unique_ptr<ChorusProcessor> processor;
    std::unique_ptr<OpenCategoriesEditor> editor;
    PresetBrowser* browser = nullptr;
    std::unique_ptr<CountingHeaderDelegate> counter;
    std::unique_ptr<EditorStage> stage;
};
} // namespace overlay_test
