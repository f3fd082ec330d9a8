/*
 * A dialog with a message and two buttons that asks before a preset is deleted or overwritten.
 * setMode rewrites the confirm caption, the message and the caption colour for the mode.
 * Confirming tells the delegate the mode and hides the dialog; cancelling only hides it.
 */
#include "editor/ConfirmDialog.h"

#include "editor/ShellStyle.h"
#include "ui/lookandfeel/UIColours.h"

ConfirmDialog::ConfirmDialog(ConfirmDialogDelegate* confirmDelegate) : delegate(confirmDelegate)
{
    messageLabel.setLookAndFeel(&lookAndFeel);
    messageLabel.setJustificationType(juce::Justification::centred);
    ShellStyle::styleButton(confirmButton, lookAndFeel, ShellStyle::deleteRed);
    ShellStyle::styleButton(cancelButton, lookAndFeel, UIColours::mutedGrey);
    cancelButton.setButtonText("CANCEL");
    addAndMakeVisible(messageLabel);
    addAndMakeVisible(confirmButton);
    addAndMakeVisible(cancelButton);
    // Sets the delete texts, so the dialog is complete before it is first shown.
    setMode(deleteMode);

    confirmButton.onClick = [this] { confirm(); };
    cancelButton.onClick = [this] { setVisible(false); };
}

ConfirmDialog::~ConfirmDialog()
{
    messageLabel.setLookAndFeel(nullptr);
    confirmButton.setLookAndFeel(nullptr);
    cancelButton.setLookAndFeel(nullptr);
}

void ConfirmDialog::setMode(int newMode, const juce::String& presetName)
{
    mode = newMode;
    const bool overwriting = mode == overwriteMode;
    confirmButton.setButtonText(overwriting ? "SAVE" : "DELETE");
    const auto subject = presetName.isEmpty() ? juce::String("this preset") : presetName.quoted();
    messageLabel.setText((overwriting ? "Are your sure you want to overwrite " : "Are you sure you want to delete ") +
                             subject + "?",
                         juce::dontSendNotification);
    // The confirm caption is drawn in accent for overwrite and in red for delete.
    confirmButton.setColour(juce::TextButton::textColourOnId, overwriting ? UIColours::accent : ShellStyle::deleteRed);
}

void ConfirmDialog::confirm()
{
    // Without a delegate the click does nothing and the dialog stays open.
    if (delegate == nullptr)
        return;
    delegate->confirmed(mode);
    setVisible(false);
}

void ConfirmDialog::resized()
{
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    // The content box is the middle 40 % of the width and 20 % of the height. A 1000 × 500 dialog
    // gets a 400 × 100 box at (300, 200).
    contentRectangle = {0.3f * width, 0.4f * height, width - 0.6f * width, height - 0.8f * height};
    const float cx = contentRectangle.getX();
    const float cy = contentRectangle.getY();
    const float cw = contentRectangle.getWidth();
    // e is half the box height, f a tenth of e and g half of f. With e = 50 the label is 47 tall,
    // and the buttons sit at y 255, each 197 × 45, the cancel button at x 502.
    const float e = 0.5f * contentRectangle.getHeight();
    const float f = 0.1f * e;
    const float g = 0.5f * f;

    messageLabel.setBounds(static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(cw),
                           static_cast<int>(e - g));
    const int buttonY = static_cast<int>(e + cy + f);
    const int buttonWidth = static_cast<int>(0.5f * cw - g);
    const int buttonHeight = static_cast<int>(e - f);
    confirmButton.setBounds(static_cast<int>(cx), buttonY, buttonWidth, buttonHeight);
    cancelButton.setBounds(static_cast<int>(0.5f * cw + cx + g), buttonY, buttonWidth, buttonHeight);
}

void ConfirmDialog::visibilityChanged()
{
    if (!isVisible())
        return;
    // Raised whenever shown, so it sits above its siblings.
    toFront(true);
    // So that the return key confirms.
    confirmButton.toFront(true);
}
