#include "ui/lookandfeel/UIFonts.h"

#include "UIFontData.h"

namespace
{
juce::Font makeEmbeddedFont(const char* data, int size)
{
    return juce::Font(juce::Typeface::createSystemTypefaceFor(data, static_cast<size_t>(size)));
}

// The faces live until the framework shuts down (as the plug-in's last instance goes, or a
// program's initialiser ends), and are made again should it start once more. Kept until the
// process exits, they would outlive the framework's count of their glyphs, which then reports
// them as leaked.
class EmbeddedFonts : private juce::DeletedAtShutdown
{
public:
    EmbeddedFonts() = default;
    ~EmbeddedFonts() override { clearSingletonInstance(); }

    const juce::Font light = makeEmbeddedFont(UIFontData::OswaldLight_ttf, UIFontData::OswaldLight_ttfSize);
    const juce::Font bold = makeEmbeddedFont(UIFontData::OswaldBold_ttf, UIFontData::OswaldBold_ttfSize);

    JUCE_DECLARE_SINGLETON(EmbeddedFonts, false)
    JUCE_DECLARE_NON_COPYABLE(EmbeddedFonts)
};

JUCE_IMPLEMENT_SINGLETON(EmbeddedFonts)
} // namespace

juce::Font getUIFont(const UIMetrics& metrics)
{
    return getUIBaseFont().withHeight(metrics.fontHeight());
}

const juce::Font& getUIBaseFont()
{
    return EmbeddedFonts::getInstance()->light;
}

const juce::Font& getUIBoldBaseFont()
{
    return EmbeddedFonts::getInstance()->bold;
}
