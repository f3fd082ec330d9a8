#pragma once

#include "editor/ConfirmDialogDelegate.h"
#include "editor/Dialog.h"

// Asks whether to delete or to overwrite the current preset.
class ConfirmDialog : public Dialog
{
public:
    static constexpr int deleteMode = 0;
    static constexpr int overwriteMode = 1;

    explicit ConfirmDialog(ConfirmDialogDelegate* confirmDelegate);
    ~ConfirmDialog() override;

    // The message names the preset; "this preset" without a name.
    void setMode(int newMode, const juce::String& presetName = {});
    int getMode() const { return mode; }

    void resized() override;
    void visibilityChanged() override;

    ConfirmDialogDelegate* const delegate;
    juce::Label messageLabel;
    juce::TextButton confirmButton;
    juce::TextButton cancelButton{{}};

private:
    void confirm();

    int mode = deleteMode;
};
