#include "PresetBrowserFixture.h"
#include "plugin/FavouritesTestSupport.h"
#include "support/MessageLoop.h"
#include "engine/parameters/ChorusParameterList.h"
#include "ui/lookandfeel/UIColours.h"

#include <algorithm>
#include <map>

#include <sys/stat.h>

namespace
{
using namespace overlay_test;
using Strings = std::vector<juce::String>;
namespace cp = ChorusParameter;

TEST_F(PresetBrowserThreadTest, SearchListsTheMatchingPresets)
{
    browser->searchBox.setText("bright", true);
    ASSERT_TRUE(flushPostedMessages());
    EXPECT_EQ(listedNames(), (Strings{"BRIGHT", "BRIGHT NOISE", "BRIGHTENER"}));

    browser->searchBox.setText({}, true);
    ASSERT_TRUE(flushPostedMessages());
    EXPECT_EQ(listedNames().size(), presets().getFilteredPresets().size());
    EXPECT_GT(listedNames().size(), 3u);
}

TEST_F(PresetBrowserThreadTest, StarClickMakesAFavouriteWithoutSelectingIt)
{
    const int row = browser->presetModel.indexOf(find("BRIGHT"));
    ASSERT_GE(row, 0);
    auto* item = shownItemOf(find("BRIGHT"));
    ASSERT_NE(item, nullptr);
    auto* current = presets().getCurrentPreset();

    stage->mouse.clickCentre(item->button);
    EXPECT_TRUE(find("BRIGHT")->favourite);
    EXPECT_EQ(counter->favouriteClicks, 1);
    EXPECT_FALSE(browser->presetList.isRowSelected(row));
    EXPECT_EQ(presets().getCurrentPreset(), current);
    EXPECT_TRUE(UserSettings().readFavourites().contains("BRIGHT"));

    // FAVOURITES lists only the favourites.
    const int favouritesRow = [&] {
        for (auto* directory : presets().getDirectories())
            if (directory->name == "FAVOURITES")
                return browser->directoryModel.indexOf(directory);
        return -1;
    }();
    ASSERT_GE(favouritesRow, 0);
    stage->mouse.clickCentre(*rowOf(browser->directoryList, favouritesRow));
    EXPECT_EQ(listedNames(), (Strings{"BRIGHT"}));

    item = dynamic_cast<BrowserListBoxItem*>(rowOf(browser->presetList, 0));
    ASSERT_NE(item, nullptr);
    stage->mouse.clickCentre(item->button);
    EXPECT_FALSE(find("BRIGHT")->favourite);
    EXPECT_FALSE(UserSettings().readFavourites().contains("BRIGHT"));
}

// A star that cannot be saved is said, as a failed save is, and does not show.
TEST_F(PresetBrowserThreadTest, AStarThatCannotBeSavedSaysWhyAndDoesNotShow)
{
    const auto settingsFolder = UserSettings::defaultLocation().getParentDirectory();
    ASSERT_TRUE(settingsFolder.createDirectory());
    // Read-only by its mode, which counts for the superuser too.
    ASSERT_EQ(::chmod(settingsFolder.getFullPathName().toRawUTF8(), 0555), 0);
    auto* item = shownItemOf(find("BRIGHT"));
    ASSERT_NE(item, nullptr);

    stage->mouse.clickCentre(item->button);
    ::chmod(settingsFolder.getFullPathName().toRawUTF8(), 0755);

    const auto& alert = *header().overlaysManager->alertOverlay;
    ASSERT_TRUE(alert.isShowing());
    EXPECT_TRUE(alert.messageLabel.getText().startsWith("Favourite not saved: ")) << alert.messageLabel.getText();
    EXPECT_FALSE(find("BRIGHT")->favourite);
    item = shownItemOf(find("BRIGHT"));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->button.getToggleState());
}

// A starred preset deleted while its star cannot be removed: the preset goes, and the user is told
// that its star could not be removed, as on every other path that changes the favourites.
TEST_F(PresetBrowserThreadTest, DeletingAStarredPresetWhoseStarCannotBeRemovedSaysSo)
{
    addUserPresets({"AAA ONE"});
    clickRowOf(findUser("AAA ONE"));
    findUser("AAA ONE")->setFavourite(true);
    ASSERT_EQ(presets().saveFavourites(), "");
    const auto settingsFolder = UserSettings::defaultLocation().getParentDirectory();
    // Read-only by its mode, which counts for the superuser too.
    ASSERT_EQ(::chmod(settingsFolder.getFullPathName().toRawUTF8(), 0555), 0);

    stage->mouse.clickCentre(browser->deleteButton);
    stage->mouse.clickCentre(browser->confirmDialog->confirmButton);
    ::chmod(settingsFolder.getFullPathName().toRawUTF8(), 0755);

    EXPECT_FALSE(userFile("AAA ONE").exists());
    EXPECT_EQ(findUser("AAA ONE"), nullptr);
    const auto& alert = *header().overlaysManager->alertOverlay;
    ASSERT_TRUE(alert.isShowing());
    EXPECT_TRUE(alert.messageLabel.getText().startsWith("Favourite not saved: ")) << alert.messageLabel.getText();
    EXPECT_TRUE(alert.messageLabel.getText().contains("write-protected")) << alert.messageLabel.getText();
}

// While another instance holds the settings folder's lock, a star click returns at once (the test
// still holds the lock when it returns), the star shows, and it is stored once the lock is free.
TEST_F(PresetBrowserThreadTest, AStarClickedWhileTheSettingsFolderIsBusyShowsAndIsStoredOnceFree)
{
    auto* item = shownItemOf(find("BRIGHT"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(UserSettings::defaultLocation().getParentDirectory().createDirectory());
    {
        favourites_test::HeldSettingsLock heldByAnother;
        stage->mouse.clickCentre(item->button);
        EXPECT_TRUE(find("BRIGHT")->favourite);
        EXPECT_FALSE(UserSettings().readFavourites().contains("BRIGHT"));
    }
    ASSERT_TRUE(test_support::pumpUntil([] { return UserSettings().readFavourites().contains("BRIGHT"); }));
    ASSERT_TRUE(test_support::flushPostedMessages());
    EXPECT_FALSE(header().overlaysManager->alertOverlay->isShowing());
    EXPECT_TRUE(find("BRIGHT")->favourite);
    item = shownItemOf(find("BRIGHT"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->button.getToggleState());
}

// Another instance (another track) starred a preset: the browser shows it when it is shown again.
TEST_F(PresetBrowserThreadTest, ShownAgainTheBrowserShowsStarsSetInAnotherInstance)
{
    stage->mouse.clickCentre(header().presetNameButton);
    ASSERT_FALSE(browser->isShowing());
    {
        ChorusProcessor otherTrack;
        otherTrack.timerCallback();
        otherTrack.presetManager->getPresets()[1]->setFavourite(true);
        ASSERT_EQ(otherTrack.presetManager->saveFavourites(), "");
    }
    auto* starred = presets().getPresets()[1];
    EXPECT_FALSE(starred->favourite);

    stage->mouse.clickCentre(header().presetNameButton);
    ASSERT_TRUE(browser->isShowing());

    EXPECT_TRUE(starred->favourite);
    auto* item = shownItemOf(starred);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->button.getToggleState());
}

// The settings file was damaged while the editor was open: the browser shown again, which reads
// the user folder anew, still shows the user's starred presets, and the next star keeps them.
TEST_F(PresetBrowserThreadTest, ShownAgainOverADamagedSettingsFileTheBrowserKeepsTheStars)
{
    addUserPresets({"AAA ONE", "AAA TWO"});
    findUser("AAA ONE")->setFavourite(true);
    findUser("AAA TWO")->setFavourite(true);
    ASSERT_EQ(presets().saveFavourites(), "");
    stage->mouse.clickCentre(header().presetNameButton);
    ASSERT_FALSE(browser->isShowing());
    ASSERT_TRUE(UserSettings::defaultLocation().replaceWithText("damaged while the editor was open"));

    stage->mouse.clickCentre(header().presetNameButton);
    ASSERT_TRUE(browser->isShowing());
    EXPECT_TRUE(findUser("AAA ONE")->favourite);
    EXPECT_TRUE(findUser("AAA TWO")->favourite);
    auto* item = shownItemOf(find("BRIGHT"));
    ASSERT_NE(item, nullptr);
    stage->mouse.clickCentre(item->button);

    const auto& alert = *header().overlaysManager->alertOverlay;
    ASSERT_TRUE(alert.isShowing());
    EXPECT_TRUE(alert.messageLabel.getText().contains("kept in a new one")) << alert.messageLabel.getText();
    EXPECT_EQ(UserSettings().readFavourites(), "USER/AAA ONE\nUSER/AAA TWO\nFACTORY/BRIGHT\n");
}

// Another instance (another track) saved and deleted user presets: the browser shown again lists
// the user folder as it is now, and the preset loaded here stays the current, highlighted one.
TEST_F(PresetBrowserThreadTest, ShownAgainTheBrowserListsTheUserFolderAsItIsNow)
{
    addUserPresets({"MINE", "GOES"});
    clickRowOf(findUser("MINE"));
    ASSERT_EQ(presets().getCurrentPreset(), findUser("MINE"));
    stage->mouse.clickCentre(header().presetNameButton);
    ASSERT_FALSE(browser->isShowing());
    {
        ChorusProcessor otherTrack;
        otherTrack.timerCallback();
        ASSERT_TRUE(otherTrack.presetManager->savePreset("THEIRS", {}));
        Preset* goes = nullptr;
        for (auto* preset : otherTrack.presetManager->getPresets())
            if (preset->name == "GOES" && preset->kind == PresetKind::user)
                goes = preset;
        ASSERT_TRUE(otherTrack.presetManager->deletePreset(goes));
    }

    stage->mouse.clickCentre(header().presetNameButton);
    ASSERT_TRUE(browser->isShowing());
    const auto names = listedNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "THEIRS"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "GOES"), names.end());
    auto* mine = findUser("MINE");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(presets().getCurrentPreset(), mine);
    EXPECT_TRUE(browser->presetList.isRowSelected(browser->presetModel.indexOf(mine)));
    EXPECT_TRUE(browser->deleteButton.isEnabled());
}

TEST_F(PresetBrowserThreadTest, SaveAndDeleteFollowTheHighlightedPreset)
{
    addUserPresets({"MY PAD"});
    EXPECT_FALSE(browser->saveButton.isEnabled());
    EXPECT_FALSE(browser->deleteButton.isEnabled());

    clickRowOf(findUser("MY PAD"));
    EXPECT_EQ(presets().getCurrentPreset(), find("MY PAD"));
    EXPECT_TRUE(browser->saveButton.isEnabled());
    EXPECT_TRUE(browser->deleteButton.isEnabled());
    // The preset's categories are outlined among the toggles.
    const auto& toggles = browser->categorySelector->getToggles();
    EXPECT_EQ(toggles[0]->findColour(juce::TextButton::textColourOffId), juce::Colour(0xffffffff));
    EXPECT_EQ(toggles[1]->findColour(juce::TextButton::textColourOffId).getAlpha(), 0);

    stage->mouse.clickCentre(browser->deleteButton);
    ASSERT_TRUE(browser->confirmDialog->isVisible());
    EXPECT_EQ(browser->confirmDialog->getMode(), ConfirmDialog::deleteMode);
    EXPECT_EQ(browser->confirmDialog->messageLabel.getText(), "Are you sure you want to delete \"MY PAD\"?");
    stage->mouse.clickCentre(browser->confirmDialog->confirmButton);

    EXPECT_EQ(find("MY PAD"), nullptr);
    EXPECT_FALSE(userFile("MY PAD").exists());
    EXPECT_FALSE(browser->saveButton.isEnabled());
    EXPECT_FALSE(browser->deleteButton.isEnabled());
    EXPECT_EQ(browser->presetList.getNumSelectedRows(), 0);
    const auto names = listedNames();
    EXPECT_EQ(std::find(names.begin(), names.end(), "MY PAD"), names.end());

    // A factory preset can be neither overwritten nor deleted.
    browser->selectPreset(find("BRIGHT"));
    EXPECT_FALSE(browser->saveButton.isEnabled());
    browser->selectPreset(nullptr);
    EXPECT_FALSE(browser->deleteButton.isEnabled());
}

TEST_F(PresetBrowserThreadTest, SaveAsWritesTheUserPresetAndLoadsIt)
{
    stage->mouse.clickCentre(browser->saveAsButton);
    ASSERT_TRUE(browser->saveAsDialog->isVisible());
    // The highlighted preset's name is offered.
    EXPECT_EQ(browser->saveAsDialog->nameBox.getText(), "RAINBOW");

    browser->saveAsDialog->nameBox.setText("My Lead", true);
    ASSERT_TRUE(flushPostedMessages());
    stage->mouse.clickCentre(browser->saveAsDialog->saveButton);

    EXPECT_TRUE(userFile("My Lead").existsAsFile());
    EXPECT_FALSE(browser->saveAsDialog->isVisible());
    const auto names = listedNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "MY LEAD"), names.end());
    EXPECT_TRUE(browser->deleteButton.isEnabled());
    // The editor loads what it saved and the browser highlights it.
    ASSERT_NE(presets().getCurrentPreset(), nullptr);
    EXPECT_EQ(presets().getCurrentPreset(), findUser("MY LEAD"));
    EXPECT_TRUE(browser->presetList.isRowSelected(browser->presetModel.indexOf(findUser("MY LEAD"))));
    EXPECT_FALSE(header().overlaysManager->alertOverlay->isVisible());
}

// SAVE, confirmed, goes through the header and the editor and overwrites the current preset's file.
TEST_F(PresetBrowserThreadTest, SaveConfirmedOverwritesTheChosenPresetEvenWhenAnArrowIsClicked)
{
    addUserPresets({"AAA ONE", "AAA TWO"});
    const auto twoBefore = userFile("AAA TWO").loadFileAsString();
    clickRowOf(findUser("AAA ONE"));
    ASSERT_EQ(presets().getCurrentPreset(), findUser("AAA ONE"));
    ui_test::automate(*processor, cp::feedback, 0.125f);

    stage->mouse.clickCentre(browser->saveButton);
    ASSERT_TRUE(browser->confirmDialog->isVisible());
    EXPECT_EQ(browser->confirmDialog->messageLabel.getText(), "Are your sure you want to overwrite \"AAA ONE\"?");
    // The header's arrow above the open dialog loads nothing.
    stage->mouse.clickCentre(header().nextButton);
    EXPECT_EQ(presets().getCurrentPreset(), findUser("AAA ONE"));
    EXPECT_TRUE(browser->confirmDialog->isVisible());
    stage->mouse.clickCentre(browser->confirmDialog->confirmButton);

    EXPECT_TRUE(userFile("AAA ONE").loadFileAsString().contains("<real>0.125</real>"));
    EXPECT_EQ(userFile("AAA TWO").loadFileAsString(), twoBefore);
    EXPECT_EQ(presets().getCurrentPreset(), findUser("AAA ONE"));
    EXPECT_FALSE(header().overlaysManager->alertOverlay->isVisible());
}

TEST_F(PresetBrowserThreadTest, DeleteConfirmedDeletesTheChosenPresetEvenWhenAnArrowIsClicked)
{
    addUserPresets({"AAA ONE", "AAA TWO"});
    clickRowOf(findUser("AAA ONE"));
    ASSERT_EQ(presets().getCurrentPreset(), findUser("AAA ONE"));

    stage->mouse.clickCentre(browser->deleteButton);
    ASSERT_TRUE(browser->confirmDialog->isVisible());
    EXPECT_EQ(browser->confirmDialog->messageLabel.getText(), "Are you sure you want to delete \"AAA ONE\"?");
    stage->mouse.clickCentre(header().nextButton);
    EXPECT_EQ(presets().getCurrentPreset(), findUser("AAA ONE"));
    stage->mouse.clickCentre(header().previousButton);
    EXPECT_EQ(presets().getCurrentPreset(), findUser("AAA ONE"));
    stage->mouse.clickCentre(browser->confirmDialog->confirmButton);

    EXPECT_FALSE(userFile("AAA ONE").exists());
    EXPECT_TRUE(userFile("AAA TWO").existsAsFile());
    EXPECT_EQ(findUser("AAA ONE"), nullptr);
    EXPECT_NE(findUser("AAA TWO"), nullptr);

    // With the dialog closed the arrows walk the list again.
    auto* before = presets().getCurrentPreset();
    stage->mouse.clickCentre(header().nextButton);
    EXPECT_NE(presets().getCurrentPreset(), before);
}

// A host that restores its state loads another preset while the dialog asks: confirming then
// deletes nothing, and the next tick closes the dialog.
TEST_F(PresetBrowserThreadTest, TheConfirmDialogClosesWhenTheCurrentPresetChangesUnderneathIt)
{
    addUserPresets({"AAA ONE", "AAA TWO"});
    clickRowOf(findUser("AAA TWO"));
    juce::MemoryBlock stateWithTwo;
    processor->getStateInformation(stateWithTwo);
    clickRowOf(findUser("AAA ONE"));
    ASSERT_EQ(presets().getCurrentPreset(), findUser("AAA ONE"));
    juce::MemoryBlock stateWithOne;
    processor->getStateInformation(stateWithOne);

    stage->mouse.clickCentre(browser->deleteButton);
    ASSERT_TRUE(browser->confirmDialog->isVisible());
    processor->setStateInformation(stateWithTwo.getData(), static_cast<int>(stateWithTwo.getSize()));
    ASSERT_EQ(presets().getCurrentPreset(), findUser("AAA TWO"));
    stage->mouse.clickCentre(browser->confirmDialog->confirmButton);
    EXPECT_TRUE(userFile("AAA ONE").existsAsFile());
    EXPECT_TRUE(userFile("AAA TWO").existsAsFile());

    // AAA ONE again, highlighted as the editor does after a change of list.
    processor->setStateInformation(stateWithOne.getData(), static_cast<int>(stateWithOne.getSize()));
    (*editor)->refreshPresetList();
    stage->mouse.clickCentre(browser->saveButton);
    ASSERT_TRUE(browser->confirmDialog->isVisible());
    processor->setStateInformation(stateWithTwo.getData(), static_cast<int>(stateWithTwo.getSize()));
    processor->setStateInformation(stateWithOne.getData(), static_cast<int>(stateWithOne.getSize()));
    editor_test::tick(**editor);
    EXPECT_TRUE(browser->confirmDialog->isVisible()) << "the preset asked about is current again";
    processor->setStateInformation(stateWithTwo.getData(), static_cast<int>(stateWithTwo.getSize()));
    editor_test::tick(**editor);
    EXPECT_FALSE(browser->confirmDialog->isVisible());
    EXPECT_TRUE(userFile("AAA ONE").existsAsFile());
    EXPECT_TRUE(userFile("AAA TWO").existsAsFile());
}

// What the header and the open browser show of the current preset, however it changes. A host
// restores states while the editor is open (its preset menu, its undo, a session reload): the
// restored preset reaches the model however the processor hands it over, and the editor shows it
// from the next frame on.
class ShownPresetThreadTest : public PresetBrowserThreadTest
{
protected:
    juce::MemoryBlock currentState()
    {
        juce::MemoryBlock state;
        processor->getStateInformation(state);
        return state;
    }

    // Restores the state and waits until the model holds its preset, then one editor frame.
    void restore(const juce::MemoryBlock& state, const juce::String& presetName, bool modified)
    {
        processor->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
        ASSERT_TRUE(pumpUntil([&] {
            const auto* current = presets().getCurrentPreset();
            return current != nullptr && current->name == presetName && presets().presetModified == modified;
        })) << presetName;
        editor_test::tick(**editor);
    }

    juce::String shownName() { return header().presetNameButton.getButtonText(); }
    int highlightedRow()
    {
        const int row = browser->presetList.getLastRowSelected();
        return browser->presetList.isRowSelected(row) ? row : -1;
    }
    int rowOfCurrentPreset() { return browser->presetModel.indexOf(presets().getCurrentPreset()); }
    long listedCount(const juce::String& name)
    {
        const auto names = listedNames();
        return std::count(names.begin(), names.end(), name);
    }
};

TEST_F(ShownPresetThreadTest, SaveAndDeleteActOnTheRestoredPreset)
{
    const auto rainbow = currentState();
    ASSERT_EQ(presets().getCurrentPreset(), find("RAINBOW"));
    addUserPresets({"MY PAD", "MY WASH"});
    clickRowOf(findUser("MY WASH"));
    const auto wash = currentState();
    clickRowOf(findUser("MY PAD"));
    ASSERT_TRUE(browser->deleteButton.isEnabled());
    const auto padBefore = userFile("MY PAD").loadFileAsString();

    restore(rainbow, "RAINBOW", false);
    EXPECT_EQ(presets().getCurrentPreset()->kind, PresetKind::factory);
    EXPECT_FALSE(browser->saveButton.isEnabled());
    EXPECT_FALSE(browser->deleteButton.isEnabled());
    EXPECT_EQ(highlightedRow(), rowOfCurrentPreset());
    EXPECT_EQ(shownName(), "RAINBOW");
    // Neither asks about the factory preset; were it confirmed, neither would write nor delete.
    const auto clickAndConfirm = [this](juce::TextButton& button) {
        stage->mouse.clickCentre(button);
        EXPECT_FALSE(browser->confirmDialog->isVisible()) << button.getButtonText();
        if (browser->confirmDialog->isVisible())
            stage->mouse.clickCentre(browser->confirmDialog->confirmButton);
    };
    clickAndConfirm(browser->saveButton);
    EXPECT_FALSE(userFile("RAINBOW").exists());
    EXPECT_EQ(listedCount("RAINBOW"), 1);
    clickAndConfirm(browser->deleteButton);
    EXPECT_EQ(presets().getCurrentPreset(), find("RAINBOW"));
    EXPECT_EQ(userFile("MY PAD").loadFileAsString(), padBefore);

    // Another user preset restored: the buttons name and act on that one.
    restore(wash, "MY WASH", false);
    EXPECT_EQ(highlightedRow(), rowOfCurrentPreset());
    EXPECT_EQ(shownName(), "MY WASH");
    ASSERT_TRUE(browser->saveButton.isEnabled());
    stage->mouse.clickCentre(browser->saveButton);
    ASSERT_TRUE(browser->confirmDialog->isVisible());
    EXPECT_EQ(browser->confirmDialog->messageLabel.getText(), "Are your sure you want to overwrite \"MY WASH\"?");
    stage->mouse.clickCentre(browser->confirmDialog->cancelButton);
    ASSERT_TRUE(browser->deleteButton.isEnabled());
    stage->mouse.clickCentre(browser->deleteButton);
    ASSERT_TRUE(browser->confirmDialog->isVisible());
    EXPECT_EQ(browser->confirmDialog->messageLabel.getText(), "Are you sure you want to delete \"MY WASH\"?");
    stage->mouse.clickCentre(browser->confirmDialog->confirmButton);
    EXPECT_FALSE(userFile("MY WASH").exists());
    EXPECT_TRUE(userFile("MY PAD").existsAsFile());
}

// Restores that change no value still change what the header names, and the star.
TEST_F(ShownPresetThreadTest, TheHeaderNamesTheRestoredPresetWhenTheValuesAreTheSame)
{
    const auto rainbow = currentState();
    auto& feedback = ui_test::hostParameterAt(*processor, cp::feedback);
    const float rainbowFeedback = feedback.getValue();
    feedback.setValueNotifyingHost(rainbowFeedback < 0.5f ? 0.75f : 0.25f);
    feedback.setValueNotifyingHost(rainbowFeedback);
    ASSERT_TRUE(presets().presetModified);
    const auto rainbowTouched = currentState();

    // Saved from RAINBOW's values: the editor loads it.
    stage->mouse.clickCentre(browser->saveAsButton);
    browser->saveAsDialog->nameBox.setText("Same As Rainbow", true);
    ASSERT_TRUE(flushPostedMessages());
    stage->mouse.clickCentre(browser->saveAsDialog->saveButton);
    ASSERT_EQ(presets().getCurrentPreset(), findUser("SAME AS RAINBOW"));
    editor_test::tick(**editor);
    ASSERT_EQ(shownName(), "SAME AS RAINBOW");
    const auto same = currentState();

    struct Case
    {
        const juce::MemoryBlock& state;
        const char* preset;
        bool modified;
        const char* shown;
    };
    // In turn, each from the one before.
    for (const auto& c : {Case{rainbow, "RAINBOW", false, "RAINBOW"},
                          Case{rainbowTouched, "RAINBOW", true, "*RAINBOW"},
                          Case{same, "SAME AS RAINBOW", false, "SAME AS RAINBOW"},
                          Case{rainbowTouched, "RAINBOW", true, "*RAINBOW"},
                          Case{rainbow, "RAINBOW", false, "RAINBOW"}})
    {
        restore(c.state, c.preset, c.modified);
        EXPECT_EQ(shownName(), juce::String(c.shown));
        EXPECT_EQ(highlightedRow(), rowOfCurrentPreset()) << c.shown;
        EXPECT_EQ(browser->deleteButton.isEnabled(), presets().getCurrentPreset()->kind == PresetKind::user)
            << c.shown;
    }

    // The arrow moves on from the preset the header names.
    const int rainbowRow = rowOfCurrentPreset();
    stage->mouse.clickCentre(header().nextButton);
    editor_test::tick(**editor);
    ASSERT_EQ(presets().getCurrentPreset(), browser->presetModel.getItems()[static_cast<std::size_t>(rainbowRow + 1)]);
    EXPECT_EQ(shownName(), presets().getCurrentPreset()->name);
}

// The open save-as dialog keeps the name and the categories the user is giving it while a host
// restores another preset; it takes the current preset's when it opens.
TEST_F(ShownPresetThreadTest, TheSaveAsDialogKeepsWhatIsTypedWhileTheCurrentPresetChanges)
{
    const auto rainbow = currentState();
    addUserPresets({"MY PAD"});
    clickRowOf(findUser("MY PAD"));
    const auto pad = currentState();
    auto& dialog = *browser->saveAsDialog;
    auto& toggles = dialog.categorySelector.getToggles();
    ASSERT_EQ(toggles.size(), 3u);

    stage->mouse.clickCentre(browser->saveAsButton);
    ASSERT_TRUE(dialog.isVisible());
    ASSERT_TRUE(flushPostedMessages());
    EXPECT_EQ(dialog.nameBox.getText(), "MY PAD");
    EXPECT_EQ(dialog.categorySelector.selectedCategories, Strings{"warm"});
    dialog.nameBox.selectAll();
    for (const auto character : juce::String("My Lead"))
        dialog.nameBox.keyPressed(juce::KeyPress(0, juce::ModifierKeys(), character));
    ASSERT_TRUE(flushPostedMessages());
    stage->mouse.clickCentre(*toggles[1]);
    stage->mouse.clickCentre(*toggles[0]);
    ASSERT_EQ(dialog.nameBox.getText(), "My Lead");
    ASSERT_EQ(dialog.categorySelector.selectedCategories, Strings{"wide"});

    restore(rainbow, "RAINBOW", false);
    restore(pad, "MY PAD", false);
    restore(rainbow, "RAINBOW", false);
    EXPECT_EQ(dialog.nameBox.getText(), "My Lead");
    EXPECT_EQ(dialog.categorySelector.selectedCategories, Strings{"wide"});
    EXPECT_TRUE(dialog.saveButton.isEnabled());
    EXPECT_EQ(highlightedRow(), rowOfCurrentPreset());

    stage->mouse.clickCentre(dialog.saveButton);
    ASSERT_NE(findUser("MY LEAD"), nullptr);
    EXPECT_EQ(findUser("MY LEAD")->categories, Strings{"wide"});
    EXPECT_EQ(findUser("MY PAD")->categories, Strings{"warm"});

    // Opened again after another restore: that preset's name and categories.
    processor->setStateInformation(pad.getData(), static_cast<int>(pad.getSize()));
    ASSERT_TRUE(pumpUntil([this] { return presets().getCurrentPreset() == findUser("MY PAD"); }));
    stage->mouse.clickCentre(browser->saveAsButton);
    EXPECT_EQ(dialog.nameBox.getText(), "MY PAD");
    EXPECT_EQ(dialog.categorySelector.selectedCategories, Strings{"warm"});
    for (std::size_t i = 0; i < toggles.size(); ++i)
        EXPECT_EQ(toggles[i]->getToggleState(), i == 0) << i;
}

// A preset that cannot be loaded leaves the browser on the current preset: its highlight, its
// buttons, and nothing tried again when the list changes.
TEST_F(ShownPresetThreadTest, ARefusedPresetLeavesTheBrowserOnTheCurrentPreset)
{
    ASSERT_TRUE(userFolderPath().getChildFile("Half Written.chprs").replaceWithText("<plist><dict><key>DryWet"));
    addUserPresets({"MY PAD"});
    clickRowOf(findUser("MY PAD"));
    auto& alert = *header().overlaysManager->alertOverlay;

    clickRowOf(findUser("HALF WRITTEN"));
    ASSERT_TRUE(alert.isVisible());
    EXPECT_EQ(presets().getCurrentPreset(), findUser("MY PAD"));
    EXPECT_EQ(highlightedRow(), rowOfCurrentPreset());
    EXPECT_TRUE(browser->deleteButton.isEnabled());
    EXPECT_EQ(browser->saveAsDialog->nameBox.getText(), "MY PAD");

    alert.setVisible(false);
    stage->mouse.clickCentre(header().presetNameButton);
    ASSERT_TRUE(browser->isShowing());
    editor_test::tick(**editor);
    EXPECT_EQ(highlightedRow(), rowOfCurrentPreset());
    // The refused preset is not in the "warm" list, then in the whole list again.
    auto& warm = *browser->categorySelector->getToggles()[0];
    stage->mouse.clickCentre(warm);
    stage->mouse.clickCentre(warm);
    EXPECT_EQ(presets().selectedCategories, Strings{});
    EXPECT_FALSE(alert.isVisible());
    EXPECT_EQ(highlightedRow(), rowOfCurrentPreset());
    EXPECT_EQ(presets().getCurrentPreset(), findUser("MY PAD"));
}

// A write-protected preset is never removed: DELETE says why and the preset stays current.
TEST_F(PresetBrowserThreadTest, DeletingAWriteProtectedPresetSaysWhyAndKeepsIt)
{
    addUserPresets({"AAA ONE"});
    const auto file = userFile("AAA ONE");
    // Read-only by its mode, which counts for the superuser too.
    ASSERT_EQ(::chmod(file.getFullPathName().toRawUTF8(), 0444), 0);
    clickRowOf(findUser("AAA ONE"));
    auto* current = presets().getCurrentPreset();

    stage->mouse.clickCentre(browser->deleteButton);
    stage->mouse.clickCentre(browser->confirmDialog->confirmButton);

    const auto& alert = *header().overlaysManager->alertOverlay;
    ASSERT_TRUE(alert.isShowing());
    EXPECT_EQ(alert.messageLabel.getText(), "Preset not deleted: the preset \"AAA ONE\" is write-protected.");
    EXPECT_TRUE(file.existsAsFile());
    EXPECT_EQ(presets().getCurrentPreset(), current);
    EXPECT_EQ(findUser("AAA ONE"), current);
}

// Every way a save can fail tells the user why, and leaves the files and the list as they were.
struct FailedSave
{
    const char* name;
    // Spoils the user presets folder, where "AAA ONE" and "My Lead" would go; the fixture's
    // clean-up mends it.
    void (*spoil)(const juce::File& userFolder);
    const char* reason;
};

class PresetBrowserFailedSaveThreadTest : public PresetBrowserThreadTest, public testing::WithParamInterface<FailedSave>
{
protected:
    juce::String alertText() { return header().overlaysManager->alertOverlay->messageLabel.getText(); }
    bool alertShown() { return header().overlaysManager->alertOverlay->isShowing(); }

    // Every file where the user presets belong, hidden ones included, with its content.
    static std::map<juce::String, juce::String> filesInUserFolder()
    {
        const auto folder = userFolderPath();
        std::map<juce::String, juce::String> files;
        if (folder.existsAsFile())
            files[folder.getFullPathName()] = folder.loadFileAsString();
        for (const auto& file : folder.findChildFiles(juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
            files[file.getFullPathName()] = file.loadFileAsString();
        return files;
    }
};

TEST_P(PresetBrowserFailedSaveThreadTest, SaveAsShowsWhyAndChangesNothing)
{
    addUserPresets({"AAA ONE"});
    GetParam().spoil(userFolderPath());
    const auto filesBefore = filesInUserFolder();
    const auto listBefore = listedNames();

    stage->mouse.clickCentre(browser->saveAsButton);
    browser->saveAsDialog->nameBox.setText("My Lead", true);
    ASSERT_TRUE(flushPostedMessages());
    stage->mouse.clickCentre(browser->saveAsDialog->saveButton);

    ASSERT_TRUE(alertShown());
    EXPECT_TRUE(alertText().startsWith("Preset not saved")) << alertText();
    EXPECT_TRUE(alertText().contains(GetParam().reason)) << alertText();
    EXPECT_EQ(filesInUserFolder(), filesBefore);
    EXPECT_EQ(listedNames(), listBefore);
    EXPECT_EQ(findUser("MY LEAD"), nullptr);
}

TEST_P(PresetBrowserFailedSaveThreadTest, OverwriteShowsWhyAndChangesNothing)
{
    addUserPresets({"AAA ONE"});
    clickRowOf(findUser("AAA ONE"));
    ui_test::automate(*processor, cp::feedback, 0.125f);
    GetParam().spoil(userFolderPath());
    const auto filesBefore = filesInUserFolder();
    const auto listBefore = listedNames();

    stage->mouse.clickCentre(browser->saveButton);
    stage->mouse.clickCentre(browser->confirmDialog->confirmButton);

    ASSERT_TRUE(alertShown());
    EXPECT_TRUE(alertText().contains(GetParam().reason)) << alertText();
    EXPECT_EQ(filesInUserFolder(), filesBefore);
    EXPECT_EQ(listedNames(), listBefore);
    EXPECT_EQ(presets().getCurrentPreset(), findUser("AAA ONE"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PresetBrowserFailedSaveThreadTest,
    testing::Values(
        // Refused by its mode whoever runs the test, the superuser included.
        FailedSave{"WriteProtectedFolder",
                   [](const juce::File& folder) { EXPECT_TRUE(folder.setReadOnly(true, false)); },
                   "write-protected"},
        FailedSave{"FolderReplacedByAFile",
                   [](const juce::File& folder) {
                       EXPECT_TRUE(folder.deleteRecursively());
                       EXPECT_TRUE(folder.replaceWithText("not a folder"));
                   },
                   "folder"},
        // The written file cannot take the place of the folders that stand where it goes.
        FailedSave{"FoldersWhereTheFilesGo",
                   [](const juce::File& folder) {
                       folder.getChildFile("AAA ONE.chprs").deleteFile();
                       for (const auto* name : {"AAA ONE.chprs", "My Lead.chprs"})
                       {
                           const auto standIn = folder.getChildFile(name);
                           EXPECT_TRUE(standIn.createDirectory().wasOk());
                           EXPECT_TRUE(standIn.getChildFile("inside").replaceWithText("kept"));
                       }
                   },
                   "not a regular file"}),
    CaseName());

TEST_F(PresetBrowserThreadTest, NamesTooLongForAFileAreRefusedBeforeSaveIsEnabled)
{
    const auto listBefore = listedNames();
    stage->mouse.clickCentre(browser->saveAsButton);
    struct Case
    {
        juce::String name;
        bool accepted;
    };
    const juce::String accented = juce::String::fromUTF8("\xc3\xa9");
    // The save writes "." + name + ".chprs~" + 8 hex digits first: 16 bytes more than the name.
    for (const auto& c : {Case{juce::String::repeatedString("a", 239), true},
                          Case{juce::String::repeatedString("a", 240), false},
                          Case{juce::String::repeatedString(accented, 119) + "a", true},
                          Case{juce::String::repeatedString(accented, 120), false},
                          Case{juce::String::repeatedString("a", 260), false}})
    {
        browser->saveAsDialog->nameBox.setText(c.name, true);
        ASSERT_TRUE(flushPostedMessages());
        EXPECT_EQ(browser->saveAsDialog->saveButton.isEnabled(), c.accepted) << c.name.getNumBytesAsUTF8();
    }
    stage->mouse.clickCentre(browser->saveAsDialog->saveButton);
    EXPECT_TRUE(browser->saveAsDialog->isVisible());
    EXPECT_EQ(listedNames(), listBefore);

    // Should such a name reach the editor another way, the save is refused with a reason.
    for (const int length : {240, 260})
    {
        header().overlaysManager->alertOverlay->setVisible(false);
        (*editor)->savePresetAs(juce::String::repeatedString("a", length), {});
        EXPECT_TRUE(header().overlaysManager->alertOverlay->isVisible()) << length;
        EXPECT_TRUE(header().overlaysManager->alertOverlay->messageLabel.getText().contains("too long")) << length;
    }
    EXPECT_TRUE(PresetFolders().userPresetFolder().findChildFiles(juce::File::findFilesAndDirectories, false, "*",
                                                                   juce::File::FollowSymlinks::no)
                    .isEmpty());
    EXPECT_EQ(listedNames(), listBefore);
}

TEST_F(PresetBrowserThreadTest, LayoutAt692By298)
{
    EXPECT_EQ(browser->getBounds(), juce::Rectangle<int>(0, 32, 692, 298));
    EXPECT_EQ(browser->searchBox.getBounds(), juce::Rectangle<int>(4, 4, 683, 24));
    EXPECT_EQ(browser->directoryList.getBounds(), juce::Rectangle<int>(4, 33, 233, 202));
    EXPECT_EQ(browser->presetList.getBounds(), juce::Rectangle<int>(246, 33, 440, 231));
    EXPECT_EQ(browser->categorySelector->getBounds(), juce::Rectangle<int>(4, 240, 233, 24));
    EXPECT_EQ(browser->presetList.getRowHeight(), 26);
    EXPECT_EQ(browser->directoryList.getRowHeight(), 26);

    const float margin = UIMetrics::of(*browser).marginWidth();
    const int buttonWidth = static_cast<int>(173.0f - margin - 0.25f * 0.03f * 298.0f);
    const int xs[] = {4, 177, 350, 523};
    int k = 0;
    for (auto* button : {&browser->saveButton, &browser->saveAsButton, &browser->deleteButton, &browser->doneButton})
        EXPECT_EQ(button->getBounds(), juce::Rectangle<int>(xs[k++], 269, buttonWidth, 23)) << button->getButtonText();
}

TEST_F(PresetBrowserThreadTest, RowColoursAlternateAndFollowTheSelection)
{
    browser->presetList.selectRow(1);
    browser->presetList.scrollToEnsureRowIsOnscreen(0);
    const auto image = snapshotOf(browser->presetList);
    const int rowHeight = browser->presetList.getRowHeight();
    const int x = browser->presetList.getWidth() * 3 / 4;
    const auto colourOfRow = [&](int row) { return image.getPixelAt(x, row * rowHeight + rowHeight - 3); };
    EXPECT_EQ(colourOfRow(0), juce::Colour(0xff252525));
    EXPECT_EQ(colourOfRow(1), UIColours::accent);
    EXPECT_EQ(colourOfRow(2), juce::Colour(0xff252525));
    EXPECT_EQ(colourOfRow(3), juce::Colour(0xff2d2d2d));
}

TEST_F(PresetBrowserThreadTest, LongNamesEndInAnEllipsis)
{
    const juce::String longName = "AN EXTREMELY LONG PRESET NAME THAT WILL NEVER FIT";
    ASSERT_TRUE(presets().savePreset(longName, {}));
    BrowserListBoxItem item(nullptr);
    item.setItem(find(longName));
    item.setBounds(0, 0, 200, 26);
    juce::Image image(juce::Image::ARGB, 200, 26, true);
    {
        juce::Graphics g(image);
        item.paintEntireComponent(g, true);
    }
    // The text ends in dots on the baseline: no white above the lower part of its last columns.
    int rightmost = -1;
    for (int px = 199; px >= 30 && rightmost < 0; --px)
        for (int py = 0; py < 26; ++py)
            if (image.getPixelAt(px, py).getBrightness() > 0.6f)
                rightmost = px;
    ASSERT_GT(rightmost, 100);
    for (int px = rightmost - 6; px <= rightmost; ++px)
        for (int py = 0; py < 12; ++py)
            EXPECT_LT(image.getPixelAt(px, py).getBrightness(), 0.6f) << px << "," << py;
}

// The browser lies over the chorus page and covers it: the page shows only through the browser's
// box, at the tenth of its brightness that the box's alpha (0xe6) lets through, and the current
// preset's row is in the accent colour.
TEST_F(PresetBrowserThreadTest, ScreenshotOverTheChorusPage)
{
    // The overlay area of the editor, where the browser lies over the chorus page.
    const auto picture = stage->window.createComponentSnapshot(browser->getBounds(), true, 1.0f);
    EXPECT_EQ(picture.getBounds(), juce::Rectangle<int>(0, 0, overlayWidth, overlayHeight));
    EXPECT_TRUE(ui_test::writeScreenshot(picture, "preset-browser").existsAsFile());

    // The page alone: its input section's green is bright there, and nowhere in the picture.
    browser->setVisible(false);
    const auto page = stage->window.createComponentSnapshot(browser->getBounds(), true, 1.0f);
    browser->setVisible(true);
    const auto isInputGreen = [](juce::Colour c) {
        return std::abs(c.getRed() - ui_test::inputGreen.getRed()) <= 2 &&
               std::abs(c.getGreen() - ui_test::inputGreen.getGreen()) <= 2 &&
               std::abs(c.getBlue() - ui_test::inputGreen.getBlue()) <= 2;
    };
    EXPECT_GT(ui_test::countPixels(page, isInputGreen), 1000);
    EXPECT_EQ(ui_test::countPixels(picture, isInputGreen), 0);

    // The browser alone over the editor's plain background differs from the picture only by the
    // page seen through the box: outside the box's rounded corners, where the page shows whole,
    // and the editor's corner resizer, which lies above everything.
    juce::Image overPlain(juce::Image::ARGB, overlayWidth, overlayHeight, true);
    {
        juce::Graphics g(overPlain);
        g.fillAll(UIColours::background);
        g.drawImageAt(snapshotOf(*browser), 0, 0);
    }
    constexpr int corner = 6;
    ASSERT_NE((*editor)->resizableCorner, nullptr);
    const auto resizer = browser->getLocalArea(&stage->window, (*editor)->resizableCorner->getBounds());
    int largestDifference = 0;
    for (int y = 0; y < overlayHeight; ++y)
        for (int x = 0; x < overlayWidth; ++x)
        {
            const bool nearCornerX = x < corner || x >= overlayWidth - corner;
            const bool nearCornerY = y < corner || y >= overlayHeight - corner;
            if ((nearCornerX && nearCornerY) || resizer.contains(x, y))
                continue;
            const auto shown = picture.getPixelAt(x, y);
            const auto plain = overPlain.getPixelAt(x, y);
            largestDifference = std::max({largestDifference, std::abs(shown.getRed() - plain.getRed()),
                                          std::abs(shown.getGreen() - plain.getGreen()),
                                          std::abs(shown.getBlue() - plain.getBlue())});
        }
    // The box lets (255 - 0xe6) / 255 of the page through, give or take a rounding.
    EXPECT_LE(largestDifference, 255 - 0xe6 + 1);
    EXPECT_GE(largestDifference, 15) << "the page does not show through the browser";

    const int selected = browser->presetList.getSelectedRow();
    ASSERT_GE(selected, 0);
    auto* row = rowOf(browser->presetList, selected);
    ASSERT_NE(row, nullptr) << "the current preset's row is not in view";
    const auto rowArea = browser->getLocalArea(row, row->getLocalBounds());
    EXPECT_EQ(picture.getPixelAt(rowArea.getX() + rowArea.getWidth() * 3 / 4, rowArea.getCentreY()), UIColours::accent);
}
} // namespace
