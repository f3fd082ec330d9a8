#include "editor/WebPageLauncher.h"

namespace
{
bool isHarmlessAddressCharacter(juce::juce_wchar c)
{
    // 0x20 is the space, so white space and control characters fail, as do DEL and anything beyond
    // ASCII.
    const bool printableAscii = c > 0x20 && c < 0x7f;
    return printableAscii && c != '"' && c != '\'' && c != '`' && c != '$' && c != '\\';
}
} // namespace

bool WebPageLauncher::isSafeAddress(const juce::String& address)
{
    if (!address.startsWithIgnoreCase("http://") && !address.startsWithIgnoreCase("https://"))
        return false;
    for (auto c : address)
        if (!isHarmlessAddressCharacter(c))
            return false;
    return true;
}

bool WebPageLauncher::open(const juce::URL& address)
{
    // The very text the framework would launch.
    const auto text = address.toString(true);
    if (!isSafeAddress(text))
        return false;
    return address.launchInDefaultBrowser();
}
