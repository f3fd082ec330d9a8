/*
 * Builds and lays out the about panel. The constructor picks between an SVG logo button and a
 * fallback image, fills the product name and version labels, and adds the web link. resized then
 * sizes everything from the overlay's height. The logo side is 18% of that height and the fonts
 * follow from the logo side, so the panel keeps its proportions at any size.
 */
#include "editor/AboutOverlay.h"

#include "ui/lookandfeel/AppNameButtonLookAndFeel.h"
#include "ui/lookandfeel/UIColours.h"
#include "ui/lookandfeel/UIFonts.h"

#include <algorithm>

namespace
{
constexpr float aboutOpacity = 0.85f;
constexpr float aboutLogoFraction = 0.18f;

float clampedAboutFontHeight(float height)
{
    // Keeps font heights positive and bounded, so a zero or tiny overlay height never yields a
    // zero-height font.
    return std::clamp(height, 0.1f, 10000.0f);
}
} // namespace

juce::String AboutOverlay::versionText()
{
    return juce::String("Version ") + JucePlugin_VersionString;
}

juce::String AboutOverlay::webLinkCaption()
{
    return "zefrin.example.com";
}

juce::URL AboutOverlay::webLinkAddress()
{
    return juce::URL("https://zefrin.example.com/chorus");
}

AboutOverlay::AboutOverlay(const juce::XmlElement* logoSvg, const juce::Image& aboutImage)
    : Overlay(aboutOpacity), webLink(webLinkCaption(), webLinkAddress())
{
    if (logoSvg != nullptr)
        logoDrawable = juce::Drawable::createFromSVG(*logoSvg);

    // The choice rests on the drawable, not on the XML, so an SVG that yields no drawable also
    // falls back to the image.
    if (logoDrawable != nullptr)
    {
        logoButton.setImages(logoDrawable.get());
        aboutPanel.addAndMakeVisible(logoButton);
    }
    else
    {
        logoImage.setImage(aboutImage, juce::RectanglePlacement::centred);
        aboutPanel.addAndMakeVisible(logoImage);
    }

    productNameLabel.setText(AppNameButtonLookAndFeel::productName(), juce::dontSendNotification);
    productNameLabel.setColour(juce::Label::textColourId, juce::Colour(0xffffffff));
    productNameLabel.setJustificationType(juce::Justification::centred);
    versionLabel.setText(versionText(), juce::dontSendNotification);
    versionLabel.setColour(juce::Label::textColourId, UIColours::accent);
    versionLabel.setJustificationType(juce::Justification::centred);
    aboutPanel.addAndMakeVisible(productNameLabel);
    aboutPanel.addAndMakeVisible(versionLabel);
    addAndMakeVisible(aboutPanel);

    webLink.setColour(juce::HyperlinkButton::textColourId, UIColours::accent);
    addAndMakeVisible(webLink);
}

void AboutOverlay::resized()
{
    const int width = getWidth();
    const int height = getHeight();
    contentRectangle = getLocalBounds();

    // The link gets a ninth of the height and starts 0.8 of its own height above the bottom: at
    // height 900, linkHeight is 100 and y is 820, so its last 20 pixels lie past the overlay.
    const int linkHeight = height / 9;
    webLink.setBounds(0, static_cast<int>(static_cast<float>(height) - 0.8f * static_cast<float>(linkHeight)), width,
                      linkHeight);
    aboutPanel.setBounds(0, 0, width, height / 2);

    // At height 900 the logo is 162 square and centred in the panel's width. Both logo components
    // get these bounds, but only the one added to the panel is shown.
    const float logoSide = aboutLogoFraction * static_cast<float>(height);
    const juce::Rectangle<int> logoBounds(
        static_cast<int>(static_cast<float>(aboutPanel.getWidth() / 2) - 0.5f * logoSide), 0,
        static_cast<int>(logoSide), static_cast<int>(logoSide));
    logoButton.setBounds(logoBounds);
    logoImage.setBounds(logoBounds);

    // The name starts at logoImage's bottom, which matches the button's because both share
    // logoBounds; the version label then overlaps the name by 8 pixels.
    productNameLabel.setBounds(0, logoImage.getBottom(), width, (height / 2) / 4);
    versionLabel.setBounds(0, productNameLabel.getBottom() - 8, width, (height / 2) / 8);

    // At height 900 the version and link font is 64.8 high and the name font is 89.1.
    const auto lightFont = getUIBaseFont().withHeight(clampedAboutFontHeight(0.4f * logoSide));
    versionLabel.setFont(lightFont);
    webLink.setFont(lightFont, true, juce::Justification::centred);
    productNameLabel.setFont(getUIBoldBaseFont().withHeight(clampedAboutFontHeight(0.55f * logoSide)));
}
