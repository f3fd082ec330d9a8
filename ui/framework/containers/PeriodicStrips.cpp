/*
 * Splits a shift into whole physical pixels and a quarter-pixel step, keeps one cached strip per
 * step, and draws each frame from the matching strip at a whole-pixel offset. draw checks its
 * inputs and lets takeBackdrop drop every strip when the backdrop image changes. It then asks
 * stripFor for the strip, which is rebuilt only when missing or of the wrong size. Finally it
 * either blits that strip under a clip or hands it to compose, which fills a reused frame image.
 */
#include "ui/framework/containers/PeriodicStrips.h"

#include <algorithm>
#include <cmath>
#include <cstring>

PeriodicStrips::Placement PeriodicStrips::placementOf(float shift, float period, float scale)
{
    // Example: shift 10.3, period 8, scale 2 gives periodPixels 16 and fmod(20.6, 16) = 4.6, so
    // whole is 4 and subPixel is lround(0.6 * 4) = 2. A negative remainder such as -2 is lifted to
    // 14.
    const float periodPixels = period * scale;
    float pixels = std::fmod(shift * scale, periodPixels);
    if (pixels < 0.0f)
        pixels += periodPixels;
    int whole = static_cast<int>(std::floor(pixels));
    int subPixel = static_cast<int>(std::lround((pixels - static_cast<float>(whole)) * subPixelSteps));
    // A fraction that rounds up to a full step, such as 4.9 (0.9 * 4 = 3.6, rounded to 4), moves
    // to the next whole pixel and gives {5, 0}.
    if (subPixel == subPixelSteps)
    {
        ++whole;
        subPixel = 0;
    }
    return {whole, subPixel};
}

int PeriodicStrips::stepOf(float shift, float period, float scale)
{
    // A non-positive period or scale, or a non-finite shift, maps to step 0.
    if (!(period > 0.0f && scale > 0.0f && std::isfinite(shift)))
        return 0;
    const auto placement = placementOf(shift, period, scale);
    // Placement {4, 2} gives 4 * 4 + 2 = 18, so distinct placements give distinct steps.
    return placement.wholePixels * subPixelSteps + placement.subPixel;
}

void PeriodicStrips::clear()
{
    for (auto& strip : strips)
        strip = {};
}

void PeriodicStrips::drawAtPhysicalScale(juce::Graphics& g, const juce::Image& image, float scale)
{
    if (image.isValid())
        g.drawImageTransformed(image, juce::AffineTransform::scale(1.0f / scale));
}

bool PeriodicStrips::rowsAreEachOneColour(const juce::Image& image)
{
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    // This is bytes per pixel. Each pixel of a row is compared byte for byte with the row's first
    // pixel, and an image one pixel wide or with no rows passes.
    const auto rowBytes = static_cast<std::size_t>(pixels.pixelStride);
    for (int y = 0; y < pixels.height; ++y)
    {
        const auto* row = pixels.getLinePointer(y);
        for (int x = 1; x < pixels.width; ++x)
            if (std::memcmp(row, row + static_cast<std::size_t>(x) * rowBytes, rowBytes) != 0)
                return false;
    }
    return true;
}

void PeriodicStrips::takeBackdrop(const juce::Image& backdrop)
{
    // Strips made over another backdrop hold the wrong one, or may now be needed with it.
    if (backdrop == stripBackdrop)
        return;
    clear();
    stripBackdrop = backdrop;
    stripsHoldBackdrop = rowsAreEachOneColour(backdrop);
}

void PeriodicStrips::findRuns(Strip& strip)
{
    const juce::Image::BitmapData pixels(strip.image, juce::Image::BitmapData::readOnly);
    strip.runs.clear();
    // firstRunOfRow starts at 0 and gains one entry per row, so row y's runs are indices
    // firstRunOfRow[y] up to firstRunOfRow[y + 1]. Each run is a half-open [start, end) span of
    // non-transparent pixels.
    strip.firstRunOfRow.assign(1, 0);
    for (int y = 0; y < pixels.height; ++y)
    {
        const auto* row = reinterpret_cast<const juce::PixelARGB*>(pixels.getLinePointer(y));
        for (int x = 0; x < pixels.width;)
        {
            if (row[x].getAlpha() == 0)
            {
                ++x;
                continue;
            }
            const int start = x;
            while (x < pixels.width && row[x].getAlpha() != 0)
                ++x;
            strip.runs.push_back({start, x});
        }
        strip.firstRunOfRow.push_back(strip.runs.size());
    }
}

const PeriodicStrips::Strip& PeriodicStrips::stripFor(Placement placement, int lead, const juce::Image& backdrop,
                                                      float scale, const PictureDrawer& drawPicture)
{
    // Column u of strip q holds the picture at physical x = u - lead - q / steps, so that at
    // u = x + lead - whole it shows the picture shifted by whole + q / steps.
    const int width = lead + backdrop.getWidth() + 2;
    const int height = backdrop.getHeight();
    auto& strip = strips[static_cast<std::size_t>(placement.subPixel)];
    if (strip.image.isValid() && strip.image.getWidth() == width && strip.image.getHeight() == height)
        return strip;

    strip = {};
    strip.image = juce::Image(stripsHoldBackdrop ? juce::Image::RGB : juce::Image::ARGB, width, height, true);
    if (stripsHoldBackdrop)
    {
        const juce::Image::BitmapData under(backdrop, juce::Image::BitmapData::readOnly);
        juce::Image::BitmapData pixels(strip.image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                std::memcpy(pixels.getPixelPointer(x, y), under.getLinePointer(y),
                            static_cast<std::size_t>(pixels.pixelStride));
    }
    {
        // Scoped so the context is destroyed before findRuns reads the strip.
        juce::Graphics g(strip.image);
        g.addTransform(juce::AffineTransform::scale(scale));
        // Example: lead 17, subPixel 2 and scale 2 give an offset of (17 + 0.5) / 2 = 8.75 logical
        // pixels.
        const float offset = (static_cast<float>(lead) + static_cast<float>(placement.subPixel) / subPixelSteps) / scale;
        drawPicture(g, offset, static_cast<float>(width) / scale);
    }
    if (!stripsHoldBackdrop)
        findRuns(strip);
    return strip;
}

void PeriodicStrips::draw(juce::Graphics& g, const juce::Image& backdrop, float shift, float period, float scale,
                          const PictureDrawer& drawPicture)
{
    // Invalid numbers, a missing backdrop or a non-RGB one fall back to drawing the backdrop
    // alone.
    if (!(period > 0.0f && scale > 0.0f && std::isfinite(shift)) || !backdrop.isValid()
        || backdrop.getFormat() != juce::Image::RGB)
    {
        drawAtPhysicalScale(g, backdrop, scale);
        return;
    }
    takeBackdrop(backdrop);
    const auto placement = placementOf(shift, period, scale);
    // Example: period 8 at scale 2 gives lead 17. whole never exceeds ceil(period * scale) = 16,
    // so firstColumn stays at least 1, and every frame column lands inside the strip, which is
    // lead + width + 2 wide.
    const int lead = static_cast<int>(std::ceil(period * scale)) + 1;
    const Strip& strip = stripFor(placement, lead, backdrop, scale, drawPicture);
    // Frame column x shows strip column x + firstColumn.
    const int firstColumn = lead - placement.wholePixels;
    if (!stripsHoldBackdrop)
    {
        drawAtPhysicalScale(g, compose(backdrop, strip, firstColumn), scale);
        return;
    }
    juce::Graphics::ScopedSaveState saved(g);
    // Clipped to the backdrop's area in logical pixels, because the strip is wider than the frame.
    g.reduceClipRegion(juce::Rectangle<float>(static_cast<float>(backdrop.getWidth()) / scale,
                                              static_cast<float>(backdrop.getHeight()) / scale)
                           .getSmallestIntegerContainer());
    g.drawImageTransformed(strip.image, juce::AffineTransform::translation(static_cast<float>(-firstColumn), 0.0f)
                                            .scaled(1.0f / scale));
}

const juce::Image& PeriodicStrips::compose(const juce::Image& backdrop, const Strip& strip, int firstColumn)
{
    const juce::Point<int> size{backdrop.getWidth(), backdrop.getHeight()};
    // Reallocated only when the backdrop's size changes. Every pixel is rewritten below, so the
    // frame is not cleared.
    if (!frame.isValid() || frame.getBounds() != backdrop.getBounds())
        frame = juce::Image(juce::Image::RGB, size.x, size.y, false);

    const juce::Image::BitmapData under(backdrop, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData over(strip.image, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData out(frame, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < size.y; ++y)
    {
        std::memcpy(out.getLinePointer(y), under.getLinePointer(y),
                    static_cast<std::size_t>(size.x) * static_cast<std::size_t>(out.pixelStride));
        const auto* source = reinterpret_cast<const juce::PixelARGB*>(over.getLinePointer(y));
        auto* target = reinterpret_cast<juce::PixelRGB*>(out.getLinePointer(y));
        const auto row = static_cast<std::size_t>(y);
        for (auto r = strip.firstRunOfRow[row]; r < strip.firstRunOfRow[row + 1]; ++r)
        {
            // Runs are trimmed to the strip columns the frame shows, from firstColumn up to
            // firstColumn + width.
            const int start = std::max(strip.runs[r].start, firstColumn);
            const int end = std::min(strip.runs[r].end, firstColumn + size.x);
            for (int u = start; u < end; ++u)
                target[u - firstColumn].blend(source[u]);
        }
    }
    return frame;
}
