/*
 * Checks that choosing a user preset whose file is cut short changes nothing audible or visible
 * and raises an alert that names the preset. A scoped helper writes the damaged file into the user
 * preset folder before the processor and editor are made, and the test then expects to find it
 * among the filtered presets as "HALF WRITTEN".
 */
#include "EditorTestSupport.h"
#include "presets/PresetFolders.h"

#include <gtest/gtest.h>

namespace
{
using namespace editor_test;

// A damaged user preset in the program's HOME while one test runs.
class DamagedUserPreset
{
public:
    // The text stops inside an unclosed element, so the file cannot be parsed as a whole document.
    DamagedUserPreset() { file.replaceWithText("<plist><dict><key>DryWet</key><real>3"); }
    ~DamagedUserPreset() { file.deleteFile(); }

    // A copy would delete the same file a second time when it was destroyed.
    DamagedUserPreset(const DamagedUserPreset&) = delete;
    DamagedUserPreset& operator=(const DamagedUserPreset&) = delete;

    // A default member initialiser runs before the constructor body, so the path is ready when the
    // text is written.
    const juce::File file{PresetFolders().userPresetFolder().getChildFile("Half Written.chprs")};
};

TEST(UnusablePresetTest, ChoosingADamagedPresetKeepsTheSoundAndSaysWhy)
{
    // Declared first, so it is destroyed last and the file outlives the processor and editor.
    const DamagedUserPreset damaged;
    ChorusProcessor processor;
    OpenEditor editor(processor);
    auto& presets = *processor.presetManager;
    Preset* chosen = nullptr;
    for (auto* preset : presets.getFilteredPresets())
        if (preset->name == "HALF WRITTEN")
            chosen = preset;
    // Stops the test here rather than passing a null preset to presetSelected.
    ASSERT_NE(chosen, nullptr);
    auto* current = presets.getCurrentPreset();
    const auto before = processor.parameters.copyState();

    editor->presetSelected(chosen);
    tick(*editor);

    // copyState flushes pending parameter work, so a change would show here.
    EXPECT_TRUE(processor.parameters.copyState().isEquivalentTo(before));
    EXPECT_EQ(presets.getCurrentPreset(), current);
    EXPECT_EQ(editor->getHeader().presetNameButton.getButtonText(), current->name);
    const auto& alert = *editor->getHeader().overlaysManager->alertOverlay;
    EXPECT_TRUE(alert.isVisible());
    EXPECT_EQ(alert.messageLabel.getText(), "The preset \"HALF WRITTEN\" is damaged and was not loaded.");
}
} // namespace
