/*
 * Collects a preset name and its categories and hands them to the delegate. SAVE stays disabled
 * until the name passes isAcceptableName. save checks the name again before reporting, so Return
 * cannot get past the check. CANCEL only hides the dialog. Showing the dialog brings it to the
 * front and gives the name box the focus.
 */
#include "editor/SaveAsDialog.h"

#include "editor/ShellStyle.h"
#include "presets/PresetFiles.h"
#include "ui/lookandfeel/UIColours.h"

SaveAsDialog::SaveAsDialog(SaveAsDialogDelegate* saveDelegate) : delegate(saveDelegate)
{
    categorySelector.singleRow = true;
    titleLabel.setLookAndFeel(&lookAndFeel);
    titleLabel.setJustificationType(juce::Justification::centred);
    ShellStyle::styleTextBox(nameBox, juce::Colour(0xffffffff), "ENTER PRESET NAME...");
    ShellStyle::styleButton(saveButton, lookAndFeel, UIColours::accent);
    ShellStyle::styleButton(cancelButton, lookAndFeel, UIColours::mutedGrey);

    addAndMakeVisible(titleLabel);
    addAndMakeVisible(nameBox);
    addAndMakeVisible(categorySelector);
    addAndMakeVisible(saveButton);
    addAndMakeVisible(cancelButton);

    saveButton.setEnabled(false);
    nameBox.onTextChange = [this] { saveButton.setEnabled(isAcceptableName(nameBox.getText())); };
    nameBox.onReturnKey = [this] { save(); };
    saveButton.onClick = [this] { save(); };
    cancelButton.onClick = [this] { setVisible(false); };
}

SaveAsDialog::~SaveAsDialog()
{
    // Detaches the shared look-and-feel, so no child still refers to it when the members go.
    titleLabel.setLookAndFeel(nullptr);
    saveButton.setLookAndFeel(nullptr);
    cancelButton.setLookAndFeel(nullptr);
}

bool SaveAsDialog::isAcceptableName(const juce::String& name) const
{
    return PresetFiles::isSaveableName(name, fileExtension);
}

void SaveAsDialog::save()
{
    const auto name = nameBox.getText();
    if (delegate == nullptr || !isAcceptableName(name))
        return;
    delegate->saveAs(name, categorySelector.selectedCategories);
    setVisible(false);
}

void SaveAsDialog::resized()
{
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    // The content is the middle half of the width and the middle 40 percent of the height, cut
    // into four rows of f: title, name, categories and buttons. For an 800 x 600 dialog the
    // content is 400 x 240 at 200,180, with f = 60, g = 6 and h = 3. The buttons sit at y 363,
    // each 197 wide, with CANCEL starting at x 403.
    contentRectangle = {0.25f * width, 0.3f * height, width - 0.5f * width, height - 0.6f * height};
    const float cx = contentRectangle.getX();
    const float cy = contentRectangle.getY();
    const float cw = contentRectangle.getWidth();
    const float f = 0.25f * contentRectangle.getHeight();
    const float g = 0.1f * f;
    const float h = 0.5f * g;
    const auto whole = [](float value) { return static_cast<int>(value); };

    titleLabel.setBounds(whole(cx), whole(h + cy), whole(cw), whole(f - g));
    nameBox.setBounds(whole(cx), whole(f + cy + h), whole(cw), whole(f - g));
    categorySelector.layoutRows(cw);
    categorySelector.setBounds(whole(cx), whole(2.0f * f + cy + 1.5f * g), whole(cw), whole(f - 3.0f * g));
    const int buttonY = whole(3.0f * f + cy + h);
    const int buttonWidth = whole(0.5f * cw - h);
    saveButton.setBounds(whole(cx), buttonY, buttonWidth, whole(f - g));
    cancelButton.setBounds(whole(0.5f * cw + cx + h), buttonY, buttonWidth, whole(f - g));
    nameBox.applyFontToAllText(ShellStyle::lightFontOfHeight(0.75f * f));
}

void SaveAsDialog::visibilityChanged()
{
    // Hiding needs nothing. The name box selects all its text when focused, so an offered name is
    // replaced as soon as the user types.
    if (!isVisible())
        return;
    toFront(true);
    // So that typing goes into the name.
    nameBox.toFront(true);
}
