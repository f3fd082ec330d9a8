#pragma once

#include "support/TemporaryFolder.h"
#include "ui/Screenshots.h"
#include "ui/UITestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace overlay_test
{
using ui_test::EditorWindow;
using ui_test::Mouse;
using ui_test::pumpUntil;
using ui_test::snapshotOf;

// The area below the editor's header where overlays sit: the chorus editor's 692 x 330 less
// its header.
inline constexpr int overlayWidth = 692;
inline constexpr int overlayHeight = 298;

// A window of the overlay area's size with the component filling it, shown and laid out.
struct Stage
{
    explicit Stage(juce::Component& component, int width = overlayWidth, int height = overlayHeight)
        : window(width, height), mouse(window)
    {
        window.addAndMakeVisible(component);
        component.setBounds(window.getLocalBounds());
        component.setVisible(true);
    }

    EditorWindow window;
    Mouse mouse;
};

// Names parameterised cases after their "name" field.
struct CaseName
{
    template <typename Info>
    std::string operator()(const Info& testCase) const
    {
        return testCase.param.name;
    }
};

// Text boxes report their changes and return keys through posted messages.
using test_support::flushPostedMessages;

// A stand-in for the platform's launcher, first on PATH: it appends its argument to a log.
class FakeLauncher
{
public:
    FakeLauncher() : oldPath(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "")
    {
        const auto script = folder.get().getChildFile("xdg-open");
        script.replaceWithText("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log.getFullPathName() + "'\n", false, false,
                               "\n");
        script.setExecutePermission(true);
        setenv("PATH", (folder.get().getFullPathName() + ":" + oldPath).toRawUTF8(), 1);
    }
    ~FakeLauncher() { setenv("PATH", oldPath.toRawUTF8(), 1); }

    juce::String loggedAddresses() const { return log.loadFileAsString(); }

    TemporaryFolder folder{"zefrin-launcher"};
    const juce::File log = folder.get().getChildFile("launched.txt");
    const juce::File trap = folder.get().getChildFile("trap");

private:
    juce::String oldPath;
};
} // namespace overlay_test
