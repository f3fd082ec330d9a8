// Prepares the X display for the editor's tests, as a host application would:
// - A bare X server (Xvfb without a window manager) lacks atoms that a window manager would
//   have created, such as WM_PROTOCOLS. JUCE looks those up without creating them and then sets
//   window properties through atom 0. This creates them and keeps its connection open, so the
//   server does not reset and forget them.
// - The X library's default error handler ends the program on any error, and a plug-in installs
//   none of its own: a host does. Test processes share one display, so a window another process
//   has just destroyed can fail a query about the stacking order; like a host, the tests ignore it.

#include "TestDisplay.h"

#include <X11/Xlib.h>

#include <dlfcn.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace
{
int ignoreXError(Display*, XErrorEvent*) { return 0; }

struct TestDisplay
{
    TestDisplay()
    {
        if (std::getenv("DISPLAY") == nullptr)
            return;
        void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL);
        if (library == nullptr)
            return;
        const auto openDisplay = reinterpret_cast<Display* (*)(const char*)>(dlsym(library, "XOpenDisplay"));
        const auto internAtom = reinterpret_cast<Atom (*)(Display*, const char*, Bool)>(dlsym(library, "XInternAtom"));
        const auto setErrorHandler =
            reinterpret_cast<XErrorHandler (*)(XErrorHandler)>(dlsym(library, "XSetErrorHandler"));
        if (openDisplay == nullptr || internAtom == nullptr || setErrorHandler == nullptr)
            return;

        setErrorHandler(ignoreXError);
        display = openDisplay(nullptr);
        if (display == nullptr)
            return;
        constexpr std::array names{"WM_PROTOCOLS",         "WM_TAKE_FOCUS", "WM_DELETE_WINDOW",
                                   "_NET_WM_PING",         "WM_CHANGE_STATE", "WM_STATE",
                                   "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",   "_NET_WM_STATE_HIDDEN"};
        for (const char* name : names)
            internAtom(display, name, False);
    }

    Display* display = nullptr;
};

const TestDisplay testDisplay;
} // namespace

bool test_support::hasDisplayForWindows(const char* programName)
{
    if (testDisplay.display != nullptr)
        return true;
    const char* name = std::getenv("DISPLAY");
    std::fprintf(stderr,
                 "%s needs an X display: run under xvfb-run, e.g. "
                 "xvfb-run -a -s \"-screen 0 2560x1600x24 -noreset\" %s (%s%s)\n",
                 programName, programName, name != nullptr ? "cannot open DISPLAY " : "DISPLAY is not set",
                 name != nullptr ? name : "");
    return false;
}
