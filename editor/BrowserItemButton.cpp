/*
 * Paints a browser row's icon from its item. A preset gets the star, filled when it is a favourite
 * and grey while hovered or pressed. A directory gets the user presets picture, a small filled
 * star for favourites, or the pack outline, and other directory kinds draw nothing. The user
 * picture comes through a shared resource pointer and is scaled to the button's size.
 */
#include "editor/BrowserItemButton.h"

#include "presets/Preset.h"
#include "presets/PresetDirectory.h"
#include "presets/UserPresetsPicture.h"
#include "ui/lookandfeel/IconPath.h"
#include "ui/lookandfeel/UIMetrics.h"

namespace
{
// Decoded once, shared by every row while any row exists.
struct SharedUserPresetsPicture
{
    juce::Image image = createUserPresetsPicture();
};

// Every channel times 5/6, truncated: 0xffffffff becomes 0xffd4d4d4.
juce::Colour starHoverColour()
{
    return juce::Colour(0xffd4d4d4);
}

juce::Path favouritesDirectoryStar(float height)
{
    juce::Path star;
    // Radii of 0.15 and 0.35 of the height around the point (0.5h, 0.5h) give a star 0.7 of the
    // height across, smaller than the preset star that fills the button.
    star.addStar({0.5f * height, 0.5f * height}, 5, 0.15f * height, 0.35f * height, 0.0f);
    return star;
}
} // namespace

BrowserItemButton::BrowserItemButton() : juce::ToggleButton(juce::String()) {}

void BrowserItemButton::drawUserPresetsPicture(juce::Graphics& g) const
{
    const juce::SharedResourcePointer<SharedUserPresetsPicture> picture;
    const auto& image = picture->image;
    // A picture that failed to build is skipped, and so is a paint whose clip leaves nothing to
    // draw.
    if (!image.isValid() || g.isClipEmpty())
        return;
    g.drawImageTransformed(image, juce::AffineTransform::scale(static_cast<float>(getWidth()) / static_cast<float>(image.getWidth()),
                                                               static_cast<float>(getHeight()) / static_cast<float>(image.getHeight())));
}

void BrowserItemButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    if (item == nullptr)
        return;
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    auto* preset = dynamic_cast<Preset*>(item);
    // Only a preset's star reacts to hover or press; directory icons stay white.
    const juce::Colour colour = preset != nullptr && (highlighted || down) ? starHoverColour() : juce::Colour(0xffffffff);

    juce::Path path;
    bool filled = false;
    if (preset != nullptr)
    {
        path = StarPath().getPath(0.0f, 0.0f, width, height);
        filled = preset->favourite;
    }
    else if (auto* directory = dynamic_cast<PresetDirectory*>(item))
    {
        switch (directory->packInfo.directoryKind)
        {
        case DirectoryKind::user:
            drawUserPresetsPicture(g);
            return;
        case DirectoryKind::favourites:
            path = favouritesDirectoryStar(height);
            filled = true;
            break;
        case DirectoryKind::pack:
            path = PresetPackPath().getPath(0.0f, 0.0f, width, height);
            break;
        default:
            return;
        }
    }

    g.setColour(colour);
    if (filled)
        g.fillPath(path);
    // The outline is stroked over any fill, at the line width the UI metrics give for this
    // component.
    g.strokePath(path, juce::PathStrokeType(UIMetrics::of(*this).lineWidth(), juce::PathStrokeType::curved,
                                            juce::PathStrokeType::butt));
}
