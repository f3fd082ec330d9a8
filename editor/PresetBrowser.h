#pragma once

#include "editor/BrowserListBoxModel.h"
#include "editor/CategoriesSelector.h"
#include "editor/ConfirmDialog.h"
#include "editor/Overlay.h"
#include "editor/PresetBrowserDelegate.h"
#include "editor/PresetPackInfoView.h"
#include "editor/SaveAsDialog.h"
#include "ui/lookandfeel/PresetButtonLookAndFeel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The overlay in which the user finds, loads, stars, saves and deletes presets: a search box,
// the directory and preset lists, the category toggles, the pack panel and the SAVE, SAVE AS...,
// DELETE and DONE buttons. Every request goes to the delegate, which pushes the new lists and
// the highlighted preset back.
class PresetBrowser : public Overlay,
                      public BrowserListBoxModelDelegate,
                      public ConfirmDialogDelegate,
                      public SaveAsDialogDelegate,
                      public CategoriesSelectorDelegate
{
public:
    PresetBrowser(std::vector<juce::String> categoryNames, bool showsPackInformation);
    ~PresetBrowser() override;

    void setDirectories(const std::vector<PresetDirectory*>& directories);
    void setPresets(const std::vector<Preset*>& presets);
    // Highlights the preset (null or absent: nothing) and adapts the buttons, the category
    // outlines, the pack panel and the save-as dialog, while it is closed, to it.
    void selectPreset(Preset* preset);
    // selectPreset, when the browser shows something else than the preset: it was adapted to
    // another, its row is not the highlighted one, or SAVE and DELETE say otherwise.
    void followPreset(Preset* preset);
    void refreshLists();
    // True while the confirm dialog asks about an overwrite or a delete on screen.
    bool isAskingToConfirm() const;
    // Closes the confirm dialog, as its CANCEL does, when it asks about another preset than this.
    void cancelConfirmationUnlessFor(const Preset* current);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;

    void rowSelected(BrowserListBoxModel* model, PresetObject* item, int row) override;
    void favouriteToggled() override;
    void confirmed(int mode) override;
    void saveAs(juce::String name, std::vector<juce::String> selected) override;
    void categoriesChanged(std::vector<juce::String> selected) override;

    // Declared first, so it outlives every button that uses it.
    PresetButtonLookAndFeel buttonLookAndFeel;
    std::unique_ptr<CategoriesSelector> categorySelector;
    PresetBrowserDelegate* delegate = nullptr;
    bool showsPackInfo = true;
    std::vector<juce::String> categories;
    std::unique_ptr<PresetPackInfoView> packInfoView;
    // The models outlive the lists that show them.
    BrowserListBoxModel directoryModel;
    BrowserListBoxModel presetModel;
    juce::ListBox directoryList;
    juce::ListBox presetList;
    juce::TextEditor searchBox;
    juce::TextButton saveButton{"SAVE"};
    juce::TextButton saveAsButton{"SAVE AS..."};
    juce::TextButton deleteButton{"DELETE"};
    juce::TextButton doneButton{"DONE"};
    std::unique_ptr<ConfirmDialog> confirmDialog;
    std::unique_ptr<SaveAsDialog> saveAsDialog;
    // The preset the open confirm dialog names; compared, never read, as it may be gone since.
    Preset* presetToConfirm = nullptr;

private:
    void setUpList(juce::ListBox& list, BrowserListBoxModel& model);
    void setUpButton(juce::TextButton& button, juce::Colour outline, std::function<void()> action);
    void enableUserPresetButtons(bool enabled);
    // The highlighted row of the preset list; -1 when none is.
    int highlightedRow() const;
    void outlineCategoriesOf(const Preset* preset);
    void showConfirmDialog(int mode);
    // Opens the save-as dialog with the current preset's name and categories.
    void showSaveAsDialog();
    // Puts the preset's name and categories into the save-as dialog (not the DEFAULT preset's).
    void offerInSaveAsDialog(const Preset* preset);

    // The preset selectPreset last adapted the browser to, by serial number (none for null).
    std::optional<std::uint64_t> adaptedTo;
};
