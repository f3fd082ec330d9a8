/*
 * Runs the preset browser overlay: a search box, directory and preset lists, category toggles, an
 * optional pack-info view, and save, save-as, delete and done buttons. A confirm dialog and a
 * save-as dialog are laid over them. The lists, the categories and the dialogs report back here,
 * and the browser passes each request on to its delegate, the header. followPreset() keeps the
 * highlight, the user-preset buttons, the category marks and the save-as offer in step with the
 * current preset, redoing that work only when something differs. Overwrite and delete go through
 * the confirm dialog, which remembers the preset it asked about.
 */
#include "editor/PresetBrowser.h"

#include "editor/ShellStyle.h"
#include "presets/Preset.h"
#include "presets/PresetDirectory.h"
#include "ui/lookandfeel/UIColours.h"
#include "ui/lookandfeel/UIMetrics.h"

#include <algorithm>
#include <utility>

namespace
{
// Passed to the base Overlay; paint() here fills its own fixed colour instead.
constexpr float browserOpacity = 0.85f;
// The accent darkened by 2, at alpha 0xe6.
const juce::Colour browserBackground{0xe6003d52};
// The background at alpha 178.
const juce::Colour browserListBackground{0xb21d1d1d};

// Only a user preset can be overwritten or deleted.
bool isUserPreset(const Preset* preset)
{
    return preset != nullptr && preset->kind == PresetKind::user;
}

// Which preset, beyond the life of the object: none for null.
std::optional<std::uint64_t> identityOf(const Preset* preset)
{
    return preset != nullptr ? std::optional<std::uint64_t>(preset->serialNumber) : std::nullopt;
}

template <typename Item>
std::vector<PresetObject*> asBrowserRows(const std::vector<Item*>& objects)
{
    // Copies the pointers, converting each one to the PresetObject base that the list models hold.
    return {objects.begin(), objects.end()};
}
} // namespace

PresetBrowser::PresetBrowser(std::vector<juce::String> categoryNames, bool showsPackInformation)
    : Overlay(browserOpacity),
      categorySelector(std::make_unique<CategoriesSelector>()),
      packInfoView(std::make_unique<PresetPackInfoView>()),
      confirmDialog(std::make_unique<ConfirmDialog>(this)),
      saveAsDialog(std::make_unique<SaveAsDialog>(this))
{
    categories = std::move(categoryNames);
    showsPackInfo = showsPackInformation;
    // The pack-info view is added only when shown. resized() still sizes it, but reserves room for
    // it only when showsPackInfo is set.
    if (showsPackInfo)
        addAndMakeVisible(*packInfoView);

    // With no categories, the selector stays hidden and unlinked, and the save-as dialog gets no
    // category list.
    if (!categories.empty())
    {
        categorySelector->delegate = this;
        categorySelector->setCategories(categories);
        saveAsDialog->categorySelector.setCategories(categories);
        addAndMakeVisible(*categorySelector);
    }

    ShellStyle::styleTextBox(searchBox, UIColours::background, "SEARCH...");
    searchBox.onTextChange = [this] {
        if (delegate != nullptr)
            delegate->searchTextChanged(searchBox.getText());
    };
    addAndMakeVisible(searchBox);

    setUpList(directoryList, directoryModel);
    setUpList(presetList, presetModel);

    // Save and delete ask through the confirm dialog first. Done only hides the browser, without
    // telling the delegate.
    setUpButton(saveButton, UIColours::accent, [this] { showConfirmDialog(ConfirmDialog::overwriteMode); });
    setUpButton(saveAsButton, UIColours::accent, [this] { showSaveAsDialog(); });
    setUpButton(deleteButton, ShellStyle::deleteRed, [this] { showConfirmDialog(ConfirmDialog::deleteMode); });
    setUpButton(doneButton, UIColours::mutedGrey, [this] { setVisible(false); });
    // Save and delete stay disabled until a user preset is followed.
    enableUserPresetButtons(false);

    // Both dialogs are children from the start, but hidden.
    addChildComponent(*confirmDialog);
    addChildComponent(*saveAsDialog);
}

PresetBrowser::~PresetBrowser()
{
    // Detaches the four buttons that setUpButton gave the shared look-and-feel.
    for (auto* button : {&saveButton, &saveAsButton, &deleteButton, &doneButton})
        button->setLookAndFeel(nullptr);
}

void PresetBrowser::setUpList(juce::ListBox& list, BrowserListBoxModel& model)
{
    list.setColour(juce::ListBox::backgroundColourId, browserListBackground);
    list.getVerticalScrollBar().setColour(juce::ScrollBar::thumbColourId, UIColours::accent);
    addAndMakeVisible(list);
    // The model reports row selections to this browser's rowSelected.
    model.delegate = this;
    list.setModel(&model);
}

void PresetBrowser::setUpButton(juce::TextButton& button, juce::Colour outline, std::function<void()> action)
{
    ShellStyle::styleButton(button, buttonLookAndFeel, outline);
    button.onClick = std::move(action);
    addAndMakeVisible(button);
}

void PresetBrowser::showSaveAsDialog()
{
    // Fills the dialog from the current preset unless there is none or it is the default state. In
    // those cases the dialog keeps its previous text.
    if (delegate != nullptr)
        offerInSaveAsDialog(delegate->getCurrentPreset());
    saveAsDialog->setVisible(true);
}

void PresetBrowser::offerInSaveAsDialog(const Preset* preset)
{
    if (preset == nullptr || preset->kind == PresetKind::defaultState)
        return;
    saveAsDialog->nameBox.setText(preset->name, true);
    saveAsDialog->categorySelector.setSelection(preset->categories);
}

void PresetBrowser::showConfirmDialog(int mode)
{
    // The dialog asks about the preset that is current now, by name, and acts on that one only.
    presetToConfirm = delegate != nullptr ? delegate->getCurrentPreset() : nullptr;
    // With no delegate or no current preset, the question names nobody, and the answer later
    // passes null on.
    confirmDialog->setMode(mode, presetToConfirm != nullptr ? presetToConfirm->name : juce::String());
    confirmDialog->setVisible(true);
}

bool PresetBrowser::isAskingToConfirm() const
{
    // isShowing also requires the browser and its parents to be visible, so a hidden browser is
    // never asking.
    return confirmDialog->isShowing();
}

void PresetBrowser::cancelConfirmationUnlessFor(const Preset* current)
{
    // Closes an open question only when the current preset is no longer the one it asked about,
    // such as after another preset is loaded.
    if (confirmDialog->isVisible() && current != presetToConfirm)
    {
        confirmDialog->setVisible(false);
        presetToConfirm = nullptr;
    }
}

void PresetBrowser::enableUserPresetButtons(bool enabled)
{
    saveButton.setEnabled(enabled);
    deleteButton.setEnabled(enabled);
}

void PresetBrowser::setDirectories(const std::vector<PresetDirectory*>& directories)
{
    directoryModel.setItems(asBrowserRows(directories));
    refreshLists();
}

void PresetBrowser::setPresets(const std::vector<Preset*>& presets)
{
    presetModel.setItems(asBrowserRows(presets));
    refreshLists();
}

void PresetBrowser::refreshLists()
{
    directoryList.updateContent();
    presetList.updateContent();
    presetList.repaint();
}

void PresetBrowser::outlineCategoriesOf(const Preset* preset)
{
    for (const auto& toggle : categorySelector->getToggles())
    {
        // Marks a toggle when its lowercased label appears in the preset's categories; the match
        // is exact, so stored names must be lowercase to match. A null preset clears every mark.
        const auto category = toggle->getButtonText().toLowerCase();
        const bool ofPreset = preset != nullptr && std::find(preset->categories.begin(), preset->categories.end(),
                                                             category) != preset->categories.end();
        toggle->setColour(juce::TextButton::textColourOffId,
                          ofPreset ? juce::Colour(0xffffffff) : juce::Colours::transparentBlack);
        toggle->repaint();
    }
}

int PresetBrowser::highlightedRow() const
{
    const int lastRow = presetList.getLastRowSelected();
    // The last row selected may have been deselected since; the result is -1 then, and also when
    // nothing was ever selected.
    return presetList.isRowSelected(lastRow) ? lastRow : -1;
}

void PresetBrowser::selectPreset(Preset* preset)
{
    // First: a row selected below reports back, and may ask to follow the same preset.
    adaptedTo = identityOf(preset);
    const int wanted = preset != nullptr ? presetModel.indexOf(preset) : -1;
    // Selects only when the row differs, so a row that is already highlighted is not reported
    // again.
    if (wanted != highlightedRow())
    {
        if (wanted >= 0)
            presetList.selectRow(wanted);
        else
            presetList.deselectAllRows();
    }

    // With no preset, the buttons disable and the marks clear, but the pack view and the save-as
    // dialog keep their last contents.
    enableUserPresetButtons(isUserPreset(preset));
    outlineCategoriesOf(preset);
    if (preset == nullptr)
        return;
    packInfoView->setPack(preset->directory);
    // The open dialog holds what the user is typing; it took the current preset when it opened.
    if (!saveAsDialog->isVisible())
        offerInSaveAsDialog(preset);
}

void PresetBrowser::followPreset(Preset* preset)
{
    const int wanted = preset != nullptr ? presetModel.indexOf(preset) : -1;
    const bool userButtons = isUserPreset(preset);
    // Skips all work when the same preset, by serial number, is already adapted to and highlighted
    // and the buttons match. showCurrentPreset calls this on every refresh, so the early return
    // keeps it cheap.
    if (identityOf(preset) == adaptedTo && wanted == highlightedRow() && saveButton.isEnabled() == userButtons &&
        deleteButton.isEnabled() == userButtons)
        return;
    selectPreset(preset);
}

void PresetBrowser::paint(juce::Graphics& g)
{
    fillContentBox(g, browserBackground);
}

void PresetBrowser::resized()
{
    contentRectangle = getLocalBounds();
    const auto x = static_cast<float>(contentRectangle.getX());
    const auto y = static_cast<float>(contentRectangle.getY());
    const auto w = static_cast<float>(contentRectangle.getWidth());
    const auto h = static_cast<float>(contentRectangle.getHeight());
    const auto whole = [](float value) { return static_cast<int>(value); };

    // c is a gap of 3% of the height, d is half of it, and b is the 30% column for pack info. In a
    // 1000 x 500 browser, c = 15 and d = 7.5, so the pack view is 285 x 485 at (7, 7).
    const float c = 0.03f * h;
    const float b = 0.3f * w;
    const float d = 0.5f * c;
    packInfoView->setBounds(whole(x + d), whole(y + d), whole(b - c), whole(h - c));

    // With pack info, the rest sits right of the 30% column (x 300, 700 wide in the example);
    // without it, the rest takes the whole box.
    const auto area = showsPackInfo ? juce::Rectangle<int>(whole(x + b), contentRectangle.getY(), whole(w - b),
                                                           contentRectangle.getHeight())
                                    : contentRectangle;
    const auto ax = static_cast<float>(area.getX());
    const auto ay = static_cast<float>(area.getY());
    const auto aw = static_cast<float>(area.getWidth());
    const auto ah = static_cast<float>(area.getHeight());

    // g is the 89% above the buttons and s is the search height; the preset list gets 65% of the
    // width. Each category row takes 11% of g from the directory list: two rows give f = 0.67, so
    // in the example the directory list is 290 high and the categories start at y 354.
    const float g = 0.89f * ah;
    const float m = 0.65f * aw;
    const float o = aw - m - c;
    const auto rows = static_cast<float>(categorySelector->layoutRows(o));
    const float f = 0.89f - 0.11f * rows;
    const float s = 0.11f * g;

    searchBox.setBounds(whole(d + ax), whole(d + ay), whole(aw - c), whole(s - d));
    directoryList.setBounds(whole(d + ax), whole(s + ay + d), whole(o), whole(f * g - d));
    presetList.setBounds(whole(aw + ax - m + d), whole(s + ay + d), whole(m - c), whole(g - s - d));
    categorySelector->setBounds(whole(d + ax), whole((f + 0.11f) * g + ay + d), whole(o),
                                whole((1.0f - (f + 0.11f)) * g - d));
    searchBox.applyFontToAllText(ShellStyle::lightFontOfHeight(0.75f * s));

    // Rows are 10% of g, and at least one pixel, so the lists never get a zero row height.
    const int rowHeight = std::max(1, whole(0.1f * g));
    directoryList.setRowHeight(rowHeight);
    presetList.setRowHeight(rowHeight);

    // The four buttons take equal quarters of the width below g, each narrowed by the margin width
    // and a quarter of c. With a 700-wide area they start at 0, 175, 350 and 525 plus the offsets.
    const int quarter = area.getWidth() / 4;
    const float marginWidth = UIMetrics::of(*this).marginWidth();
    int k = 0;
    for (auto* button : {&saveButton, &saveAsButton, &deleteButton, &doneButton})
    {
        button->setBounds(whole(static_cast<float>((k * area.getWidth()) / 4) + ax + d), whole(g + ay + d),
                          whole(static_cast<float>(quarter) - marginWidth - 0.25f * c), whole(ah - g - c));
        ++k;
    }

    // The dialogs cover the whole box, above everything else.
    confirmDialog->setBounds(contentRectangle);
    saveAsDialog->setBounds(contentRectangle);
}

void PresetBrowser::visibilityChanged()
{
    if (!isVisible())
        return;
    // On each show, the preset list comes forward first and the dialogs after it, so the save-as
    // dialog ends up on top and is the last to take focus.
    presetList.toFront(true);
    confirmDialog->toFront(true);
    saveAsDialog->toFront(true);
}

void PresetBrowser::rowSelected(BrowserListBoxModel* model, PresetObject* item, int)
{
    if (delegate == nullptr)
        return;
    if (model == &directoryModel)
    {
        // Clears the preset highlight before loading, so no preset row stays lit for a list the
        // new directory may replace.
        presetList.deselectAllRows();
        // Items of the wrong type fail the cast and are dropped silently.
        if (auto* directory = dynamic_cast<PresetDirectory*>(item))
            delegate->directorySelected(directory);
    }
    else if (auto* preset = dynamic_cast<Preset*>(item))
    {
        delegate->presetSelected(preset);
    }
}

void PresetBrowser::favouriteToggled()
{
    if (delegate != nullptr)
        delegate->favouriteToggled();
}

void PresetBrowser::confirmed(int mode)
{
    // Takes and clears the remembered preset in one step, so a second confirmation cannot act on
    // it again; the preset taken may be null.
    auto* confirmedPreset = std::exchange(presetToConfirm, nullptr);
    if (mode == ConfirmDialog::deleteMode)
    {
        // Nothing is highlighted any more: nothing to overwrite or delete until a preset is.
        presetList.deselectAllRows();
        enableUserPresetButtons(false);
        if (delegate != nullptr)
            delegate->deletePreset(confirmedPreset);
    }
    else if (delegate != nullptr)
    {
        delegate->savePreset(confirmedPreset);
    }
    // Brings the list forward again whichever mode was answered.
    presetList.toFront(true);
}

void PresetBrowser::saveAs(juce::String name, std::vector<juce::String> selected)
{
    // Forwarded only when a delegate is set, like categoriesChanged below.
    if (delegate != nullptr)
        delegate->savePresetAs(std::move(name), std::move(selected));
}

void PresetBrowser::categoriesChanged(std::vector<juce::String> selected)
{
    if (delegate != nullptr)
        delegate->categoriesChanged(std::move(selected));
}
