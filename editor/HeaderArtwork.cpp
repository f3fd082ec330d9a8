/*
 * Builds the header's help icon and emblem from SVG text held in this file. Each public factory
 * hands its string to one helper, which parses it as XML and turns the document into a JUCE
 * Drawable. Every call parses the text again and returns a new Drawable that the caller owns;
 * nothing is cached or shared between calls.
 */
#include "editor/HeaderArtwork.h"

namespace
{
const char* const helpIconSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24">
<circle cx="12" cy="12" r="10.5" fill="none" stroke="#ffffff" stroke-width="2"/>
<path d="M8.6 9.2 C8.6 7.2 10.1 5.9 12 5.9 C13.9 5.9 15.4 7.1 15.4 8.9 C15.4 10.4 14.5 11.1 13.5 11.8 C12.6 12.4 12.1 12.9 12.1 14.2 L12.1 14.8" fill="none" stroke="#ffffff" stroke-width="2" stroke-linecap="round"/>
<circle cx="12.1" cy="17.9" r="1.3" fill="#ffffff"/>
</svg>)";

// A "Z" cut by a red facet over two waves, in a rounded square.
const char* const emblemSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 177.79 177.79" width="177.79" height="177.79">
<rect x="4" y="4" width="169.79" height="169.79" rx="34" ry="34" fill="#1d1d1d" stroke="#00b8f8" stroke-width="8"/>
<path d="M22 112 C42 82 62 82 82 112 C102 142 122 142 156 104" fill="none" stroke="#005c7c" stroke-width="12" stroke-linecap="round"/>
<path d="M22 124 C42 94 62 94 82 124 C102 154 122 154 156 116" fill="none" stroke="#eee2df" stroke-width="5" stroke-linecap="round"/>
<path d="M50 42 L128 42 L128 56 L78 110 L128 110 L128 124 L50 124 L50 110 L100 56 L50 56 Z" fill="#00b8f8"/>
<path d="M100 56 L128 56 L78 110 L50 110 Z" fill="#ff6759"/>
</svg>)";

// Returns null when the text does not parse as XML, so callers must check the result before using
// it. Null also comes back when JUCE cannot build a Drawable from the parsed document. The UTF-8
// conversion keeps any non-ASCII characters intact.
std::unique_ptr<juce::Drawable> drawableFromSvg(const char* text)
{
    const auto document = juce::parseXML(juce::String::fromUTF8(text));
    return document != nullptr ? juce::Drawable::createFromSVG(*document) : nullptr;
}
} // namespace

namespace HeaderArtwork
{
std::unique_ptr<juce::Drawable> createHelpIcon()
{
    return drawableFromSvg(helpIconSvg);
}

std::unique_ptr<juce::Drawable> createEmblem()
{
    return drawableFromSvg(emblemSvg);
}
} // namespace HeaderArtwork
