/*
 * Fills the panel from a directory's pack data and lays it out in proportion to its own size. The
 * constructor styles the labels and builds the link picture once. setPack fills the labels, shows
 * the picture and the link button only when the directory has them, and keeps a pointer to its
 * pack info. resized places every child from the current width and height.
 */
#include "editor/PresetPackInfoView.h"

#include "editor/ShellStyle.h"
#include "editor/WebPageLauncher.h"
#include "presets/PresetDirectory.h"
#include "ui/lookandfeel/IconPath.h"
#include "ui/lookandfeel/UIColours.h"

namespace
{
// Draws a rounded square in the background colour, and draws the web icon in the accent over it
// only when the icon's path is not empty.
juce::Image makeWebLinkPicture()
{
    constexpr int side = 40;
    juce::Image picture(juce::Image::ARGB, side, side, true);
    juce::Graphics g(picture);
    g.setColour(UIColours::withAlphaByte(UIColours::background, 0xe6));
    g.fillRoundedRectangle(0.0f, 0.0f, side, side, 8.0f);
    const auto icon = WebUrlPath().getPath(0.0f, 0.0f, side, side);
    if (!icon.isEmpty())
    {
        g.setColour(UIColours::accent);
        g.strokePath(icon, juce::PathStrokeType(side / 14.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    }
    return picture;
}
} // namespace

PresetPackInfoView::PresetPackInfoView()
{
    packImage.setImagePlacement(juce::RectanglePlacement::centred);
    nameLabel.setJustificationType(juce::Justification::centred);
    nameLabel.setMinimumHorizontalScale(0.1f);
    countLabel.setJustificationType(juce::Justification::centred);
    countLabel.setColour(juce::Label::textColourId, UIColours::accent);
    descriptionLabel.setJustificationType(juce::Justification::horizontallyJustified | juce::Justification::top);

    const auto picture = makeWebLinkPicture();
    // The same picture serves all three states, at full, 0.7 and 0.4 opacity for normal, hovered
    // and pressed; the button rescales it to its own size and keeps its proportions.
    webLinkButton.setImages(false, true, true, picture, 1.0f, {}, picture, 0.7f, {}, picture, 0.4f, {});
    webLinkButton.setLookAndFeel(&lookAndFeel);
    // The address goes through WebPageLauncher, which refuses anything but plain http and https
    // addresses.
    webLinkButton.onClick = [this] { WebPageLauncher::open(linkAddress); };

    addAndMakeVisible(nameLabel);
    addAndMakeVisible(countLabel);
    addAndMakeVisible(descriptionLabel);
    addAndMakeVisible(packImage);
    addAndMakeVisible(webLinkButton);
}

PresetPackInfoView::~PresetPackInfoView()
{
    // Detaches the look-and-feel, so the button no longer refers to it once the members go.
    webLinkButton.setLookAndFeel(nullptr);
}

void PresetPackInfoView::setPack(const PresetDirectory* directory)
{
    // A null directory keeps whatever pack was shown before.
    if (directory == nullptr)
        return;
    packInfo = &directory->packInfo;
    const auto count = directory->presets.size();

    packImage.setVisible(directory->packImage.isValid());
    if (directory->packImage.isValid())
        packImage.setImage(directory->packImage, juce::RectanglePlacement::centred);

    nameLabel.setText(packInfo->packName, juce::dontSendNotification);
    // A directory with no presets shows an empty count, not "0 presets".
    countLabel.setText(count == 0 ? juce::String() : juce::String(count) + " presets", juce::dontSendNotification);
    descriptionLabel.setText(packInfo->packDescription, juce::dontSendNotification);

    const bool hasWebPage = !packInfo->webUrl.isEmpty();
    // Copied into a new URL and moved: the framework's copy assignment copies the empty post
    // data through a null pointer.
    if (hasWebPage)
        linkAddress = juce::URL(packInfo->webUrl);
    // Without a web page the button hides, and linkAddress keeps the previous address, which can
    // no longer be clicked.
    webLinkButton.setVisible(hasWebPage);
}

void PresetPackInfoView::paint(juce::Graphics& g)
{
    g.setColour(UIColours::background);
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 0.015f * static_cast<float>(getHeight()));
}

void PresetPackInfoView::resized()
{
    // Margin, content width and content height are truncated to whole pixels. For a 300 x 400
    // panel, c = m = 15, d = 270, f = 384 and the picture column e = 91.8. The picture then sits
    // at 18,18 and is 84 square, the link button sits at 86,86 and is 15 square in its lower right
    // corner, and the description runs the full width from y 106.
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    const float c = 0.05f * width;
    const auto m = static_cast<float>(static_cast<int>(c));
    const auto d = static_cast<float>(static_cast<int>(width - 2.0f * c));
    const auto f = static_cast<float>(static_cast<int>(height - c - 1.0f));
    const float e = 0.34f * d;
    const float l = 0.1f * height;
    const float L = 0.1f * f;
    const float o = 0.06f * f;
    const float C = 0.04f * e;
    const auto whole = [](float value) { return static_cast<int>(value); };

    packImage.setBounds(whole(m + C), whole(m + C), whole(e - 2.0f * C), whole(e - 2.0f * C));
    const float linkCorner = m + e - 0.22f * e;
    const float linkSide = 0.22f * e - 1.2f * C;
    webLinkButton.setBounds(whole(linkCorner), whole(linkCorner), whole(linkSide), whole(linkSide));
    nameLabel.setBounds(whole(m + e), whole(m), whole(d - e), whole(e));
    countLabel.setBounds(whole(m + e), whole(m + e - l), whole(d - e), whole(l));
    descriptionLabel.setBounds(whole(m), whole(m + e), whole(d), whole(f - e - L - o));

    // Fonts follow l, a tenth of the height: the name uses 0.9 of it, and the count and
    // description use 0.6.
    nameLabel.setFont(ShellStyle::lightFontOfHeight(0.9f * l));
    countLabel.setFont(ShellStyle::lightFontOfHeight(0.6f * l));
    descriptionLabel.setFont(ShellStyle::lightFontOfHeight(0.6f * l));
}
