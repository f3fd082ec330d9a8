/*
 * Tests the confirm and save-as dialogs: their texts, colours and geometry at 692 by 298, and what
 * reaches the delegate. RecordingDialogs keeps every call, so each test can check that confirm and
 * save report once and hide. It also checks that cancel, a missing delegate or a refused name send
 * nothing.
 */
#include "OverlayTestSupport.h"
#include "editor/ConfirmDialog.h"
#include "editor/SaveAsDialog.h"
#include "ui/lookandfeel/UIColours.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace overlay_test;
using Strings = std::vector<juce::String>;

// Keeps calls in arrival order: each confirmed mode goes in modes, and each save's name and
// categories go at the same index of names and categoryLists.
class RecordingDialogs : public ConfirmDialogDelegate, public SaveAsDialogDelegate
{
public:
    void confirmed(int mode) override { modes.push_back(mode); }
    void saveAs(juce::String name, std::vector<juce::String> categories) override
    {
        names.push_back(name);
        categoryLists.push_back(std::move(categories));
    }
    std::vector<int> modes;
    Strings names;
    std::vector<Strings> categoryLists;
};

// The dialog starts in delete mode. Switching to overwrite and back shows that setMode resets
// caption, message and colour each time.
TEST(ConfirmDialogTest, ModesSetTextsAndColoursAndSwitchBack)
{
    ConfirmDialog dialog(nullptr);
    const auto check = [&](const char* caption, const char* message, juce::Colour outline) {
        EXPECT_EQ(dialog.confirmButton.getButtonText(), caption);
        EXPECT_EQ(dialog.messageLabel.getText(), message);
        EXPECT_EQ(dialog.confirmButton.findColour(juce::TextButton::textColourOnId), outline);
    };
    check("DELETE", "Are you sure you want to delete this preset?", juce::Colour(0xffff6759));
    dialog.setMode(ConfirmDialog::overwriteMode);
    check("SAVE", "Are your sure you want to overwrite this preset?", UIColours::accent);
    dialog.setMode(ConfirmDialog::deleteMode);
    check("DELETE", "Are you sure you want to delete this preset?", juce::Colour(0xffff6759));
    EXPECT_EQ(dialog.cancelButton.getButtonText(), "CANCEL");
    EXPECT_EQ(dialog.cancelButton.findColour(juce::TextButton::textColourOnId), UIColours::mutedGrey);
}

// The message and the button pair share the left edge 207 and the width 276, which is 136 + 4 +
// 136. Cancel therefore starts at 207 + 136 + 4 = 347.
TEST(ConfirmDialogTest, GeometryAt692By298)
{
    ConfirmDialog dialog(nullptr);
    dialog.setBounds(0, 0, overlayWidth, overlayHeight);
    EXPECT_EQ(dialog.messageLabel.getBounds(), juce::Rectangle<int>(207, 119, 276, 28));
    EXPECT_EQ(dialog.confirmButton.getBounds(), juce::Rectangle<int>(207, 151, 136, 26));
    EXPECT_EQ(dialog.cancelButton.getBounds(), juce::Rectangle<int>(347, 151, 136, 26));
}

TEST(ConfirmDialogTest, ConfirmReportsTheModeAndHides)
{
    RecordingDialogs recorder;
    ConfirmDialog dialog(&recorder);
    Stage stage(dialog);
    dialog.setMode(ConfirmDialog::overwriteMode);
    stage.mouse.clickCentre(dialog.confirmButton);
    EXPECT_EQ(recorder.modes, (std::vector<int>{ConfirmDialog::overwriteMode}));
    EXPECT_FALSE(dialog.isVisible());

    // After showing the dialog again, cancel hides it but adds no second mode.
    dialog.setVisible(true);
    stage.mouse.clickCentre(dialog.cancelButton);
    EXPECT_EQ(recorder.modes.size(), 1u);
    EXPECT_FALSE(dialog.isVisible());
}

// With no delegate, a click on confirm neither reports nor hides the dialog.
TEST(ConfirmDialogTest, WithoutDelegateConfirmStaysOpen)
{
    ConfirmDialog dialog(nullptr);
    Stage stage(dialog);
    stage.mouse.clickCentre(dialog.confirmButton);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(SaveAsDialogLayoutTest, GeometryAt692By298)
{
    SaveAsDialog dialog(nullptr);
    dialog.categorySelector.setCategories({"pop", "rock"});
    dialog.setBounds(0, 0, overlayWidth, overlayHeight);
    EXPECT_EQ(dialog.titleLabel.getBounds(), juce::Rectangle<int>(173, 90, 346, 26));
    EXPECT_EQ(dialog.nameBox.getBounds(), juce::Rectangle<int>(173, 120, 346, 26));
    EXPECT_EQ(dialog.categorySelector.getBounds(), juce::Rectangle<int>(173, 153, 346, 20));
    EXPECT_EQ(dialog.saveButton.getBounds(), juce::Rectangle<int>(173, 180, 171, 26));
    EXPECT_EQ(dialog.cancelButton.getBounds(), juce::Rectangle<int>(347, 180, 171, 26));
    // Two short categories fit the 346-pixel selector in a single row.
    EXPECT_EQ(dialog.categorySelector.getRows().size(), 1u);
    EXPECT_EQ(dialog.titleLabel.getText(), "Save preset as...");
}

class SaveAsDialogTest : public testing::Test
{
protected:
    SaveAsDialogTest() { dialog.categorySelector.setCategories({"pop", "rock"}); }

    // The text is set with notification, and then posted messages are flushed. This lets the
    // dialog's reaction run before the test looks at the save button.
    void typeName(const juce::String& name)
    {
        dialog.nameBox.setText(name, true);
        ASSERT_TRUE(flushPostedMessages());
    }
    // Return goes straight to the name box's keyPressed, and flushing lets anything it posted run
    // before the checks.
    void pressReturn()
    {
        dialog.nameBox.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        ASSERT_TRUE(flushPostedMessages());
    }

    RecordingDialogs recorder;
    SaveAsDialog dialog{&recorder};
    Stage stage{dialog};
};

// For each refused name, every way to save is tried: Return, save() called directly, and a click.
// The delegate must still get nothing, and the dialog must stay open. The names cover empty text,
// a path separator and a leading dot.
TEST_F(SaveAsDialogTest, EmptyOrRefusedNamesNeverReachTheDelegate)
{
    EXPECT_FALSE(dialog.saveButton.isEnabled());
    pressReturn();
    for (const juce::String name : {"", "../escape", ".hidden", "a/b"})
    {
        typeName(name);
        EXPECT_FALSE(dialog.saveButton.isEnabled()) << name;
        pressReturn();
        dialog.save();
        stage.mouse.clickCentre(dialog.saveButton);
    }
    EXPECT_TRUE(recorder.names.empty());
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(SaveAsDialogTest, SavesTheNameAsTypedWithTheChosenCategories)
{
    // A name of spaces alone enables saving and is passed on exactly as typed. Return sends it
    // with only the chosen category.
    typeName("   ");
    EXPECT_TRUE(dialog.saveButton.isEnabled());
    dialog.categorySelector.setSelection({"rock"});
    pressReturn();
    ASSERT_EQ(recorder.names, (Strings{"   "}));
    EXPECT_EQ(recorder.categoryLists.back(), (Strings{"rock"}));
    EXPECT_FALSE(dialog.isVisible());

    // After the dialog is shown again, a click with a new name records it as the last call and
    // hides the dialog again.
    dialog.setVisible(true);
    typeName("My Lead");
    stage.mouse.clickCentre(dialog.saveButton);
    EXPECT_EQ(recorder.names.back(), "My Lead");
    EXPECT_FALSE(dialog.isVisible());
}
} // namespace
