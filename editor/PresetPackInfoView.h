#pragma once

#include "ui/lookandfeel/PresetButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

class PresetDirectory;
struct PackInfo;

// The browser's panel about the highlighted preset's directory: its picture, name, number of
// presets, description and a link to its web page.
class PresetPackInfoView : public juce::Component
{
public:
    PresetPackInfoView();
    ~PresetPackInfoView() override;

    void setPack(const PresetDirectory* directory);

    void paint(juce::Graphics& g) override;
    void resized() override;

    // Declared first, so it outlives the buttons.
    PresetButtonLookAndFeel lookAndFeel;
    juce::ImageComponent packImage;
    juce::Label nameLabel;
    juce::Label countLabel;
    juce::Label descriptionLabel;
    juce::ImageButton webLinkButton;
    juce::URL linkAddress;
    const PackInfo* packInfo = nullptr;
};
