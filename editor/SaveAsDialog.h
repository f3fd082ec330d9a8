#pragma once

#include "editor/CategoriesSelector.h"
#include "editor/Dialog.h"
#include "editor/SaveAsDialogDelegate.h"

// Asks for the name and the categories of a new preset.
class SaveAsDialog : public Dialog
{
public:
    explicit SaveAsDialog(SaveAsDialogDelegate* saveDelegate);
    ~SaveAsDialog() override;

    // Reports the typed name and the chosen categories, then hides; nothing for a name that
    // the preset manager would refuse, or without a delegate.
    void save();
    // A name the preset manager can save under: not empty, a plain file name, and short enough
    // for the file system with fileExtension.
    bool isAcceptableName(const juce::String& name) const;

    void resized() override;
    void visibilityChanged() override;

    CategoriesSelector categorySelector;
    SaveAsDialogDelegate* const delegate;
    juce::Label titleLabel{{}, "Save preset as..."};
    juce::TextEditor nameBox;
    juce::TextButton saveButton{"SAVE"};
    juce::TextButton cancelButton{"CANCEL"};
    // The extension of preset files, which counts towards a name's length on disk.
    juce::String fileExtension;
};
