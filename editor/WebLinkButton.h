#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A hyperlink button whose click opens its address only through WebPageLauncher.
class WebLinkButton : public juce::HyperlinkButton
{
public:
    WebLinkButton(const juce::String& caption, const juce::URL& address);

protected:
    void clicked() override;
};
