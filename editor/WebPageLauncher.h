#pragma once

#include <juce_core/juce_core.h>

// The one way the editor opens a web page. On Linux the framework hands the address to a shell,
// and a pack's web address comes from a file that other users can write, so only plain http and
// https addresses reach the platform's launcher: printable ASCII without quotes, backticks,
// dollar signs, backslashes or white space. Anything else is refused and nothing runs.
class WebPageLauncher
{
public:
    static bool isSafeAddress(const juce::String& address);
    // False, and nothing launched, for an address that is not safe.
    static bool open(const juce::URL& address);
};
