// Prepares the X display for the editor's tests, as a host application and its desktop would:
// - A bare X server (Xvfb without a window manager) lacks atoms that a window manager would
//   have created, such as WM_PROTOCOLS. JUCE looks those up without creating them and then sets
//   window properties through atom 0. This creates them and keeps its connection open, so the
//   server does not reset and forget them.
// - A desktop session runs a settings manager (XSETTINGS) that names the theme and the window
//   scale. Without one, the framework asks the desktop's settings tool in a child process when
//   it starts (/usr/bin/gsettings, for the theme), and a child forked by a program under the
//   address sanitizer can hang between fork and exec and outlive the tests. Where no manager
//   runs, this program is its own for as long as it lives.
// - The X library's default error handler ends the program on any error, and a plug-in installs
//   none of its own: a host does. A window another process has just destroyed can fail a query
//   about the stacking order; like a host, the tests ignore it.

#include "TestDisplay.h"

#include <X11/Xlib.h>

#include <dlfcn.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// The X library, loaded at run time: the tests link no X library themselves.
struct XLibrary
{
    XLibrary()
    {
        library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL);
        if (library == nullptr)
            return;
        load(openDisplay, "XOpenDisplay");
        load(internAtom, "XInternAtom");
        load(setErrorHandler, "XSetErrorHandler");
        load(getSelectionOwner, "XGetSelectionOwner");
        load(setSelectionOwner, "XSetSelectionOwner");
        load(defaultRootWindow, "XDefaultRootWindow");
        load(createSimpleWindow, "XCreateSimpleWindow");
        load(changeProperty, "XChangeProperty");
        load(getWindowAttributes, "XGetWindowAttributes");
        load(sendEvent, "XSendEvent");
        load(translateCoordinates, "XTranslateCoordinates");
        load(sync, "XSync");
    }

    template <typename Function>
    void load(Function& function, const char* name)
    {
        function = reinterpret_cast<Function>(dlsym(library, name));
        complete = complete && function != nullptr;
    }

    void* library = nullptr;
    bool complete = true;
    Display* (*openDisplay)(const char*) = nullptr;
    Atom (*internAtom)(Display*, const char*, Bool) = nullptr;
    XErrorHandler (*setErrorHandler)(XErrorHandler) = nullptr;
    Window (*getSelectionOwner)(Display*, Atom) = nullptr;
    int (*setSelectionOwner)(Display*, Atom, Window, Time) = nullptr;
    Window (*defaultRootWindow)(Display*) = nullptr;
    Window (*createSimpleWindow)(Display*, Window, int, int, unsigned int, unsigned int, unsigned int,
                                 unsigned long, unsigned long) = nullptr;
    int (*changeProperty)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int) = nullptr;
    Status (*getWindowAttributes)(Display*, Window, XWindowAttributes*) = nullptr;
    Status (*sendEvent)(Display*, Window, Bool, long, XEvent*) = nullptr;
    Bool (*translateCoordinates)(Display*, Window, Window, int, int, int*, int*, Window*) = nullptr;
    int (*sync)(Display*, Bool) = nullptr;
};

// The _XSETTINGS_SETTINGS property of a settings manager (least significant byte first).
class SettingsProperty
{
public:
    SettingsProperty()
    {
        bytes = {0, 0, 0, 0}; // byte order, then padding
        appendNumber(0);      // serial
        appendNumber(0);      // settings, counted at the end
    }

    void addInteger(const std::string& name, std::uint32_t value)
    {
        appendHeader(0, name);
        appendNumber(value);
        ++count;
    }
    void addString(const std::string& name, const std::string& value)
    {
        appendHeader(1, name);
        appendNumber(static_cast<std::uint32_t>(value.size()));
        appendPadded(value);
        ++count;
    }

    std::vector<unsigned char> finished() const
    {
        auto result = bytes;
        for (int i = 0; i < 4; ++i)
            result[8 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(count >> (8 * i));
        return result;
    }

private:
    void appendHeader(unsigned char type, const std::string& name)
    {
        bytes.push_back(type);
        bytes.push_back(0);
        bytes.push_back(static_cast<unsigned char>(name.size()));
        bytes.push_back(static_cast<unsigned char>(name.size() >> 8));
        appendPadded(name);
        appendNumber(0); // the serial of the setting's last change
    }
    void appendNumber(std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
    void appendPadded(const std::string& text)
    {
        bytes.insert(bytes.end(), text.begin(), text.end());
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
    }

    std::vector<unsigned char> bytes;
    std::uint32_t count = 0;
};

struct TestDisplay
{
    TestDisplay()
    {
        if (std::getenv("DISPLAY") == nullptr || !x.complete)
            return;
        x.setErrorHandler(ignoreXError);
        display = x.openDisplay(nullptr);
        if (display == nullptr)
            return;
        constexpr std::array names{"WM_PROTOCOLS",         "WM_TAKE_FOCUS", "WM_DELETE_WINDOW",
                                   "_NET_WM_PING",         "WM_CHANGE_STATE", "WM_STATE",
                                   "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",   "_NET_WM_STATE_HIDDEN"};
        for (const char* name : names)
            x.internAtom(display, name, False);
        fenceType = x.internAtom(display, "ZEFRIN_TEST_FENCE", False);
        manageDesktopSettings();
    }

    void manageDesktopSettings()
    {
        const Atom selection = x.internAtom(display, "_XSETTINGS_S0", False);
        if (x.getSelectionOwner(display, selection) != None)
            return;
        SettingsProperty settings;
        settings.addString("Net/ThemeName", "Adwaita");
        settings.addInteger("Gdk/WindowScalingFactor", 1);
        const auto bytes = settings.finished();
        const Window owner = x.createSimpleWindow(display, x.defaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        const Atom property = x.internAtom(display, "_XSETTINGS_SETTINGS", False);
        x.changeProperty(display, owner, property, property, 8, PropModeReplace, bytes.data(),
                         static_cast<int>(bytes.size()));
        x.setSelectionOwner(display, selection, owner, CurrentTime);
        x.sync(display, False);
    }

    XLibrary x;
    Display* display = nullptr;
    Atom fenceType = None;
};

const TestDisplay testDisplay;
} // namespace

bool test_support::hasDisplayForWindows(const char* programName)
{
    if (testDisplay.display != nullptr)
        return true;
    const char* name = std::getenv("DISPLAY");
    std::fprintf(stderr,
                 "%s needs an X display: run it through tools/with-test-display.sh, or under xvfb-run, "
                 "e.g. xvfb-run -a -s \"-screen 0 2560x1600x24 -noreset\" %s (%s%s)\n",
                 programName, programName, name != nullptr ? "cannot open DISPLAY " : "DISPLAY is not set",
                 name != nullptr ? name : "");
    return false;
}

bool test_support::isWindowViewable(unsigned long window)
{
    if (testDisplay.display == nullptr)
        return false;
    XWindowAttributes attributes{};
    return testDisplay.x.getWindowAttributes(testDisplay.display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

int test_support::windowsNestedAt(unsigned long window, int screenX, int screenY)
{
    if (testDisplay.display == nullptr)
        return 0;
    const Window root = testDisplay.x.defaultRootWindow(testDisplay.display);
    int nested = 0;
    int x = 0, y = 0;
    Window child = None;
    for (Window inside = window;
         testDisplay.x.translateCoordinates(testDisplay.display, root, inside, screenX, screenY, &x, &y, &child) &&
         child != None;
         inside = child)
        ++nested;
    return nested;
}

void test_support::sendFenceEventTo(unsigned long window)
{
    if (testDisplay.display == nullptr)
        return;
    XEvent fence{};
    fence.xclient.type = ClientMessage;
    fence.xclient.window = window;
    fence.xclient.message_type = testDisplay.fenceType;
    fence.xclient.format = 32;
    testDisplay.x.sendEvent(testDisplay.display, window, False, NoEventMask, &fence);
    // The first round trip has the server handle the event; the server writes out what it holds
    // for every client before it reads this program's next request, so the second one returns
    // only after the fence has left for the window's owner.
    testDisplay.x.sync(testDisplay.display, False);
    testDisplay.x.sync(testDisplay.display, False);
}
