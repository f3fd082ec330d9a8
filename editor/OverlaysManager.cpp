/*
 * Creates and owns the alert, about and preset-browser overlays and keeps non-owning pointers to
 * them in a fixed order. showOnly() sets every overlay's visibility from a single comparison, so
 * at most one of them shows.
 */
#include "editor/OverlaysManager.h"

OverlaysManager::OverlaysManager(PresetBrowserDelegate* browserDelegate, const juce::XmlElement* logoSvg,
                                 const juce::Image& aboutImage, bool showsPackInfo,
                                 std::vector<juce::String> categoryNames)
{
    alertOverlay = std::make_unique<AlertOverlay>();
    aboutOverlay = std::make_unique<AboutOverlay>(logoSvg, aboutImage);
    presetBrowser = std::make_unique<PresetBrowser>(std::move(categoryNames), showsPackInfo);
    presetBrowser->delegate = browserDelegate;
    overlays = {alertOverlay.get(), aboutOverlay.get(), presetBrowser.get()};
}

OverlaysManager::~OverlaysManager()
{
    // Empties the pointer list before the overlays it points to are destroyed, so the list never
    // holds a dangling entry.
    overlays.clear();
    aboutOverlay.reset();
    presetBrowser.reset();
    alertOverlay.reset();
}

void OverlaysManager::showAlert(const juce::String& text)
{
    alertOverlay->setText(text);
    showOnly(alertOverlay.get());
}

void OverlaysManager::showOnly(const Overlay* shown)
{
    for (auto* overlay : overlays)
        overlay->setVisible(overlay == shown);
}
