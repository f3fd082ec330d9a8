#include "ui/framework/containers/PeriodicStrips.h"

#include <cmath>
#include <cstring>

PeriodicStrips::Placement PeriodicStrips::placementOf(float shift, float period, float scale)
{
    const float periodPixels = period * scale;
    float pixels = std::fmod(shift * scale, periodPixels);
    if (pixels < 0.0f)
        pixels += periodPixels;
    int whole = static_cast<int>(std::floor(pixels));
    int subPixel = static_cast<int>(std::lround((pixels - static_cast<float>(whole)) * subPixelSteps));
    if (subPixel == subPixelSteps)
    {
        ++whole;
        subPixel = 0;
    }
    return {whole, subPixel};
}

int PeriodicStrips::stepOf(float shift, float period, float scale)
{
    if (!(period > 0.0f && scale > 0.0f && std::isfinite(shift)))
        return 0;
    const auto placement = placementOf(shift, period, scale);
    return placement.wholePixels * subPixelSteps + placement.subPixel;
}

void PeriodicStrips::clear()
{
    for (auto& strip : strips)
        strip = {};
}

const juce::Image& PeriodicStrips::stripFor(Placement placement, int lead, juce::Point<int> size, float scale,
                                            const PictureDrawer& drawPicture)
{
    // Column u of strip q holds the picture at physical x = u - lead - q / steps, so that at
    // u = x + lead - whole it shows the picture shifted by whole + q / steps.
    const int width = lead + size.x + 2;
    auto& strip = strips[static_cast<std::size_t>(placement.subPixel)];
    if (!strip.isValid() || strip.getWidth() != width || strip.getHeight() != size.y)
    {
        strip = juce::Image(juce::Image::ARGB, width, size.y, true);
        juce::Graphics g(strip);
        g.addTransform(juce::AffineTransform::scale(scale));
        const float offset = (static_cast<float>(lead) + static_cast<float>(placement.subPixel) / subPixelSteps) / scale;
        drawPicture(g, offset, static_cast<float>(width) / scale);
    }
    return strip;
}

const juce::Image& PeriodicStrips::compose(const juce::Image& backdrop, float shift, float period, float scale,
                                           const PictureDrawer& drawPicture)
{
    if (!(period > 0.0f && scale > 0.0f && std::isfinite(shift)) || !backdrop.isValid()
        || backdrop.getFormat() != juce::Image::RGB)
        return backdrop;
    const juce::Point<int> size{backdrop.getWidth(), backdrop.getHeight()};
    if (!frame.isValid() || frame.getBounds() != backdrop.getBounds())
        frame = juce::Image(juce::Image::RGB, size.x, size.y, false);

    const auto placement = placementOf(shift, period, scale);
    const int lead = static_cast<int>(std::ceil(period * scale)) + 1;
    const juce::Image& strip = stripFor(placement, lead, size, scale, drawPicture);

    const juce::Image::BitmapData under(backdrop, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData over(strip, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData out(frame, juce::Image::BitmapData::writeOnly);
    const int firstColumn = lead - placement.wholePixels;
    for (int y = 0; y < size.y; ++y)
    {
        std::memcpy(out.getLinePointer(y), under.getLinePointer(y),
                    static_cast<std::size_t>(size.x) * static_cast<std::size_t>(out.pixelStride));
        const auto* source = reinterpret_cast<const juce::PixelARGB*>(over.getPixelPointer(firstColumn, y));
        auto* target = reinterpret_cast<juce::PixelRGB*>(out.getLinePointer(y));
        // Most of a strip is empty.
        for (int x = 0; x < size.x; ++x)
            if (source[x].getAlpha() != 0)
                target[x].blend(source[x]);
    }
    return frame;
}
