#include "ui/lookandfeel/UIFonts.h"

#include "UIFontData.h"

namespace
{
juce::Font makeEmbeddedFont(const char* data, int size)
{
    return juce::Font(juce::Typeface::createSystemTypefaceFor(data, static_cast<size_t>(size)));
}
} // namespace

juce::Font getUIFont(const UIMetrics& metrics)
{
    return getUIBaseFont().withHeight(metrics.fontHeight());
}

const juce::Font& getUIBaseFont()
{
    static const juce::Font font = makeEmbeddedFont(UIFontData::OswaldLight_ttf, UIFontData::OswaldLight_ttfSize);
    return font;
}

const juce::Font& getUIBoldBaseFont()
{
    static const juce::Font font = makeEmbeddedFont(UIFontData::OswaldBold_ttf, UIFontData::OswaldBold_ttfSize);
    return font;
}
