#pragma once

#include "editor/AboutOverlay.h"
#include "editor/AlertOverlay.h"
#include "editor/PresetBrowser.h"

#include <memory>
#include <vector>

// The header's three overlays (alert, about, preset browser), of which at most one shows.
class OverlaysManager
{
public:
    OverlaysManager(PresetBrowserDelegate* browserDelegate, const juce::XmlElement* logoSvg,
                    const juce::Image& aboutImage, bool showsPackInfo, std::vector<juce::String> categoryNames);
    virtual ~OverlaysManager();

    OverlaysManager(const OverlaysManager&) = delete;
    OverlaysManager& operator=(const OverlaysManager&) = delete;

    void showAlert(const juce::String& text);
    // Shows that overlay and hides the others; null hides all three.
    void showOnly(const Overlay* shown);

    // [alert, about, browser]; not owning.
    std::vector<Overlay*> overlays;
    std::unique_ptr<AboutOverlay> aboutOverlay;
    std::unique_ptr<PresetBrowser> presetBrowser;
    std::unique_ptr<AlertOverlay> alertOverlay;
};
