/*
 * Tests the plugin header inside an editor opened on a real chorus processor. It checks where the
 * header's children sit and when its update and help buttons show. It also checks how the preset
 * name marks a change, how the arrows walk the filtered preset list, that only one overlay is open
 * at a time, and what save-as and delete leave current. Most checks tick the editor so the header
 * reads the processor's state.
 */
#include "EditorTestSupport.h"
#include "editor/PluginHeader.h"
#include "engine/parameters/ChorusParameterList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace
{
using namespace editor_test;
namespace cp = ChorusParameter;

class PluginHeaderTest : public testing::Test
{
protected:
    PluginHeader& header() { return editor->getHeader(); }
    PresetManager& presets() { return *processor.presetManager; }
    juce::String currentName() { return presets().getCurrentPreset()->name; }

    ChorusProcessor processor;
    // Declared after the processor, so it is built after it and destroyed before it.
    OpenEditor editor{processor};
};

TEST_F(PluginHeaderTest, ChildrenSitWhereTheLayoutPutsThem)
{
    ASSERT_EQ(header().getBounds(), juce::Rectangle<int>(0, 0, 692, 32));
    // Margin 1.82 pixels: o = 3, b = 1, usable 690 x 26.
    EXPECT_EQ(header().logoButton.getBounds(), juce::Rectangle<int>(4, 3, 26, 26));
    EXPECT_EQ(header().helpButton.getBounds(), juce::Rectangle<int>(637, 9, 13, 13));
    EXPECT_EQ(header().webLinkButton.getBounds(), juce::Rectangle<int>(663, 3, 26, 26));
    // The arrows and preset name below are children of the preset bar, so their bounds sit within
    // its 172 by 26: 15 + 2 + 136 + 4 + 15 = 172.
    EXPECT_EQ(header().presetBar.getBounds(), juce::Rectangle<int>(260, 3, 172, 26));
    EXPECT_EQ(header().previousButton.getBounds(), juce::Rectangle<int>(0, 8, 15, 15));
    EXPECT_EQ(header().nextButton.getBounds(), juce::Rectangle<int>(157, 8, 15, 15));
    EXPECT_EQ(header().presetNameButton.getBounds(), juce::Rectangle<int>(17, 0, 136, 26));
    EXPECT_EQ(header().productNameButton.getBounds(), juce::Rectangle<int>(34, 3, 222, 26));
    EXPECT_EQ(header().updateButton.getBounds(), header().productNameButton.getBounds());
    EXPECT_EQ(header().randomButton.getBounds(), juce::Rectangle<int>(447, 3, 26, 26));
    EXPECT_EQ(header().undoButton.getBounds(), juce::Rectangle<int>(488, 3, 26, 26));
    EXPECT_EQ(header().redoButton.getBounds(), juce::Rectangle<int>(514, 3, 26, 26));
}

TEST_F(PluginHeaderTest, UpdateButtonShowsOnlyForANewerVersion)
{
    struct Case
    {
        const char* latest;
        bool shown;
    };
    // Versions compare part by part as numbers: 1.10.0 counts as newer although it sorts before
    // 1.6.1 as text. The cases put the running version between 1.6.0 (hidden) and 1.6.1 (shown);
    // empty or unreadable text hides the button.
    for (const auto& c : {Case{"", false}, Case{"1.6.0", false}, Case{"1.5.9", false}, Case{"1.6.1", true},
                          Case{"1.10.0", true}, Case{"2.0", true}, Case{"garbage", false}})
    {
        // Each case gets its own processor and editor; the version is set after the editor opens,
        // and the tick makes the header read it.
        ChorusProcessor another;
        OpenEditor opened(another);
        another.latestVersion = c.latest;
        tick(*opened);
        EXPECT_EQ(opened->getHeader().updateButton.isVisible(), c.shown) << c.latest;
    }
}

TEST_F(PluginHeaderTest, VersionsReadMissingPartsAsZero)
{
    // Starting every part at -1 shows that each one is written, missing parts included.
    int major = -1, minor = -1, patch = -1;
    PluginHeader::parseVersion(major, minor, patch, "1.7");
    EXPECT_EQ(std::tie(major, minor, patch), std::make_tuple(1, 7, 0));
    PluginHeader::parseVersion(major, minor, patch, "2");
    EXPECT_EQ(std::tie(major, minor, patch), std::make_tuple(2, 0, 0));
}

TEST_F(PluginHeaderTest, HelpButtonAppearsOnlyWithAnAddress)
{
    tick(*editor);
    EXPECT_FALSE(header().helpButton.isVisible());
    processor.helpPageAddress = "https://zefrin.example.com/help";
    tick(*editor);
    EXPECT_TRUE(header().helpButton.isVisible());
}

TEST_F(PluginHeaderTest, StarMarksAChangedPresetUntilAnotherLoads)
{
    tick(*editor);
    EXPECT_EQ(header().presetNameButton.getButtonText(), "RAINBOW");
    // Changing a parameter marks the preset modified, which the next frame shows as a leading
    // star.
    ui_test::automate(processor, cp::feedback, 0.3f);
    tick(*editor);
    EXPECT_EQ(header().presetNameButton.getButtonText(), "*RAINBOW");

    Preset* other = nullptr;
    // Picks the last listed preset other than RAINBOW and DEFAULT, so loading it changes the shown
    // name.
    for (auto* preset : presets().getFilteredPresets())
        if (preset->name != "RAINBOW" && preset->name != "DEFAULT")
            other = preset;
    ASSERT_NE(other, nullptr);
    editor->presetSelected(other);
    tick(*editor);
    EXPECT_EQ(header().presetNameButton.getButtonText(), other->name);
}

TEST_F(PluginHeaderTest, PreviousAndNextWrapAroundTheList)
{
    const auto list = presets().getFilteredPresets();
    ASSERT_GE(list.size(), 3u);
    // From the last preset, next wraps to the first, and previous wraps back to the last.
    editor->presetSelected(list.back());
    header().selectNextPreset();
    EXPECT_EQ(currentName(), list.front()->name);
    header().selectPreviousPreset();
    EXPECT_EQ(currentName(), list.back()->name);
}

TEST_F(PluginHeaderTest, NextAndPreviousStartFromTheEndsWhenTheSelectedPresetIsNotListed)
{
    ASSERT_EQ(currentName(), "RAINBOW");
    // The filter "an" drops the current RAINBOW from the list, so next starts from the list's
    // front and previous from its back.
    editor->searchTextChanged("an");
    const auto list = presets().getFilteredPresets();
    ASSERT_GE(list.size(), 2u);
    ASSERT_TRUE(std::none_of(list.begin(), list.end(), [](Preset* p) { return p->name == "RAINBOW"; }));
    header().selectNextPreset();
    EXPECT_EQ(currentName(), list.front()->name);

    editor->searchTextChanged("");
    editor->presetSelected(presets().getFilteredPresets().front());
    editor->searchTextChanged("an");
    header().selectPreviousPreset();
    EXPECT_EQ(currentName(), list.back()->name);
}

TEST_F(PluginHeaderTest, OneOverlayAtATime)
{
    // The manager's overlays are ordered alert, about, preset browser, as the expected visibility
    // vectors show.
    auto& manager = *header().overlaysManager;
    const auto shown = [&manager] {
        std::vector<bool> visible;
        for (auto* overlay : manager.overlays)
            visible.push_back(overlay->isVisible());
        return visible;
    };
    header().toggleAboutOverlay();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    // The browser shows only once pending messages are pumped, so the test waits for it.
    header().presetNameButton.triggerClick();
    ASSERT_TRUE(pumpUntil([&manager] { return manager.presetBrowser->isVisible(); }));
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    manager.showAlert("Saved");
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    // Each overlay that opens hides the one shown before it.
    header().toggleAboutOverlay();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    // Toggling the about overlay while it shows hides it, leaving no overlay shown.
    header().toggleAboutOverlay();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    header().presetNameButton.triggerClick();
    ASSERT_TRUE(pumpUntil([&manager] { return manager.presetBrowser->isVisible(); }));
    header().productNameButton.triggerClick();
    ASSERT_TRUE(pumpUntil([&manager] { return manager.aboutOverlay->isVisible(); }));
    EXPECT_FALSE(manager.presetBrowser->isVisible());
}

TEST_F(PluginHeaderTest, SaveAsSelectsTheUserPresetNotTheFactoryOneOfTheSameName)
{
    ui_test::automate(processor, cp::feedback, 0.25f);
    // The name is stored in capitals, so RAINBOW now names both a factory and a user preset. The
    // user one must become current and selected, with the automated feedback kept.
    editor->savePresetAs("Rainbow", {});
    auto* current = presets().getCurrentPreset();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->name, "RAINBOW");
    EXPECT_EQ(current->kind, PresetKind::user);
    EXPECT_EQ(presets().getSelectedPreset(), current);
    EXPECT_NEAR(processor.getParameterValue(cp::feedback), 0.25f, 1e-3f);
    editor->deletePreset(current);
}
// Once the current preset is deleted no preset is current: the header says so as a state saved
// then does (its preset name restores the DEFAULT preset), the modified mark following the model.
TEST_F(PluginHeaderTest, DeletingTheCurrentPresetShowsThatNoneIsCurrent)
{
    // Each pass saves and deletes its own GOING preset, first as saved, then with a changed
    // parameter.
    for (const bool modified : {false, true})
    {
        SCOPED_TRACE(modified ? "modified" : "as saved");
        editor->savePresetAs("Going", {});
        tick(*editor);
        ASSERT_EQ(header().presetNameButton.getButtonText(), "GOING");
        if (modified)
            ui_test::automate(processor, cp::feedback, 0.3f);

        editor->deletePreset(presets().getCurrentPreset());
        tick(*editor);
        EXPECT_EQ(presets().getCurrentPreset(), nullptr);
        // With no preset current, the name stored for the state is empty.
        EXPECT_EQ(presets().getPresetNameForState(), "");
        EXPECT_EQ(header().presetNameButton.getButtonText(), modified ? "*DEFAULT" : "DEFAULT");
    }
}
} // namespace
