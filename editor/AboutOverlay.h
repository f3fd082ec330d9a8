#pragma once

#include "editor/Overlay.h"
#include "editor/WebLinkButton.h"

#include <memory>

// The panel the header's logo and product name toggle: the logo, the product name, the version
// and a link to the maker's web site.
class AboutOverlay : public Overlay
{
public:
    // Without logo SVG (null), the about image stands in for the logo.
    AboutOverlay(const juce::XmlElement* logoSvg, const juce::Image& aboutImage);

    void resized() override;

    static juce::String versionText();
    static juce::String webLinkCaption();
    static juce::URL webLinkAddress();

    juce::Component aboutPanel;
    std::unique_ptr<juce::Drawable> logoDrawable;
    juce::DrawableButton logoButton{{}, juce::DrawableButton::ImageStretched};
    juce::ImageComponent logoImage{{}};
    juce::Label productNameLabel;
    juce::Label versionLabel;
    WebLinkButton webLink;
};
