#pragma once

#include "editor/OverlaysManager.h"
#include "editor/PluginHeaderDelegate.h"
#include "editor/PresetBrowserDelegate.h"
#include "ui/framework/design/PluginDesign.h"
#include "ui/lookandfeel/AppNameButtonLookAndFeel.h"
#include "ui/lookandfeel/PresetButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

class PresetManager;

// The strip across the top of the editor: logo, product name (with the update notice), the
// preset bar with previous and next, random, undo, redo, help and the maker's link. Owns the
// overlays it switches between and passes the browser's requests to the editor.
class PluginHeader : public juce::Component, public PresetBrowserDelegate
{
public:
    explicit PluginHeader(const HeaderContents& contents);
    ~PluginHeader() override;

    // "*" before the name while the preset is modified.
    void setPresetName(const juce::String& name);
    void setPresetList(const std::vector<Preset*>& presets);
    // Every tick of the editor's timer: the current preset as below, the help and the update
    // buttons.
    void refresh();
    // Reads the current preset from the preset manager, whatever changed it (a click, an arrow, a
    // host restoring a state, a rescan, a delete), and shows it: its name (noCurrentPresetName
    // while there is none, as a saved state then names none), the browser's highlight and
    // buttons; a question about another preset closes.
    void showCurrentPreset();
    inline static const juce::String noCurrentPresetName{"DEFAULT"};
    void toggleAboutOverlay();
    // Both do nothing while the browser asks to confirm an overwrite or a delete.
    void selectNextPreset();
    void selectPreviousPreset();
    // Tells the user why something failed, over the browser.
    void showAlert(const juce::String& text);
    void resized() override;

    // Reads major, minor and patch; what cannot be read is 0.
    static void parseVersion(int& major, int& minor, int& patch, const std::string& text);
    // True when the given version is newer than the running one.
    static bool isNewerVersion(const juce::String& version);
    static juce::Image renderIconImage(const juce::Path& path, int size, float strokeFactor);

    // PresetBrowserDelegate
    void directorySelected(PresetDirectory* directory) override;
    void presetSelected(Preset* preset) override;
    Preset* getCurrentPreset() override;
    void savePreset(Preset* confirmed) override;
    void savePresetAs(juce::String name, std::vector<juce::String> categories) override;
    void deletePreset(Preset* confirmed) override;
    void categoriesChanged(std::vector<juce::String> selected) override;
    void searchTextChanged(juce::String text) override;
    void favouriteToggled() override;

    static juce::URL webLinkAddress();
    static juce::URL updateAddress(const std::string& productCode);

    std::unique_ptr<OverlaysManager> overlaysManager;
    PresetBrowser* browser = nullptr;
    juce::String helpAddress;
    juce::String latestVersion;
    // Not owned; null until the editor sets them.
    PresetManager* presetManager = nullptr;
    PluginHeaderDelegate* delegate = nullptr;

    // Declared before the buttons that use them.
    AppNameButtonLookAndFeel productNameLookAndFeel;
    PresetButtonLookAndFeel presetButtonLookAndFeel;

    juce::ImageButton logoImageButton;
    juce::DrawableButton logoButton{"APP", juce::DrawableButton::ImageStretched};
    juce::DrawableButton helpButton{"Help", juce::DrawableButton::ImageStretched};
    juce::DrawableButton webLinkButton{"ZEFRIN", juce::DrawableButton::ImageStretched};
    juce::TextButton productNameButton;
    juce::TextButton updateButton{{}, "UPDATE AVAILABLE"};
    juce::ImageButton randomButton;
    juce::ImageButton undoButton;
    juce::ImageButton redoButton;
    juce::Component presetBar;
    juce::TextButton presetNameButton;
    juce::ArrowButton previousButton{"previous", 0.5f, juce::Colour(0xffffffff)};
    juce::ArrowButton nextButton{"next", 0.0f, juce::Colour(0xffffffff)};

    juce::String lastSaveAsName;

private:
    void togglePresetBrowser();
    void selectBrowserRow(int row);
    int selectedRowInBrowser() const;
    static void useIconImage(juce::ImageButton& button, const juce::Image& image, bool resizeToImage);

    std::unique_ptr<juce::Drawable> logoDrawable;
    std::unique_ptr<juce::Drawable> helpDrawable;
    std::unique_ptr<juce::Drawable> emblemDrawable;
};
