/*
 * Replaces the hyperlink's own launch: a click opens the address only through WebPageLauncher.
 */
#include "editor/WebLinkButton.h"

#include "editor/WebPageLauncher.h"

WebLinkButton::WebLinkButton(const juce::String& caption, const juce::URL& address)
    : juce::HyperlinkButton(caption, address)
{
}

void WebLinkButton::clicked()
{
    WebPageLauncher::open(getURL());
}
