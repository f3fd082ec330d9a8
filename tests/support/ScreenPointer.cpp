/*
 * Loads the X library and its test extension with dlopen, opens the display, and gathers the
 * display, the functions it looked up and screen 0's size into one Connection. The constructor
 * returns quietly at any missing piece, so the connection stays null unless every step succeeded.
 * That null is how isAvailable answers false and how drag does nothing. drag replays a left-button
 * drag as fake pointer events, then syncs.
 */
#include "support/ScreenPointer.h"

#include <X11/Xlib.h>

#include <dlfcn.h>

#include <cstdlib>

namespace test_support
{
// Loaded at run time, like the display preparation: the tests link no X library themselves.
struct ScreenPointer::Connection
{
    Display* display = nullptr;
    int (*motion)(Display*, int, int, int, unsigned long) = nullptr;
    int (*button)(Display*, unsigned int, Bool, unsigned long) = nullptr;
    int (*sync)(Display*, Bool) = nullptr;
    int (*close)(Display*) = nullptr;
    int width = 0;
    int height = 0;
};

ScreenPointer::ScreenPointer()
{
    if (std::getenv("DISPLAY") == nullptr)
        return;
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL);
    void* xtest = dlopen("libXtst.so.6", RTLD_LAZY | RTLD_GLOBAL);
    if (x11 == nullptr || xtest == nullptr)
        return;
    const auto open = reinterpret_cast<Display* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
    const auto query = reinterpret_cast<Bool (*)(Display*, int*, int*, int*, int*)>(dlsym(xtest, "XTestQueryExtension"));
    // Built as a local and copied to the heap only at the end, so an early return leaves
    // connection null with nothing to close.
    auto made = Connection{};
    made.motion = reinterpret_cast<decltype(made.motion)>(dlsym(xtest, "XTestFakeMotionEvent"));
    made.button = reinterpret_cast<decltype(made.button)>(dlsym(xtest, "XTestFakeButtonEvent"));
    made.sync = reinterpret_cast<decltype(made.sync)>(dlsym(x11, "XSync"));
    made.close = reinterpret_cast<decltype(made.close)>(dlsym(x11, "XCloseDisplay"));
    const auto displayWidth = reinterpret_cast<int (*)(Display*, int)>(dlsym(x11, "XDisplayWidth"));
    const auto displayHeight = reinterpret_cast<int (*)(Display*, int)>(dlsym(x11, "XDisplayHeight"));
    if (open == nullptr || query == nullptr || made.motion == nullptr || made.button == nullptr ||
        made.sync == nullptr || made.close == nullptr || displayWidth == nullptr || displayHeight == nullptr)
        return;
    made.display = open(nullptr);
    if (made.display == nullptr)
        return;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!query(made.display, &eventBase, &errorBase, &major, &minor))
    {
        // No Connection will own this display, so it is closed here.
        made.close(made.display);
        return;
    }
    // drag parks the pointer at (width - 1, height - 1) from these.
    made.width = displayWidth(made.display, 0);
    made.height = displayHeight(made.display, 0);
    connection = new Connection(made);
}

ScreenPointer::~ScreenPointer()
{
    if (connection != nullptr)
        connection->close(connection->display);
    delete connection;
}

bool ScreenPointer::isAvailable() const
{
    return connection != nullptr;
}

void ScreenPointer::drag(int fromX, int fromY, int toX, int toY)
{
    if (connection == nullptr)
        return;
    auto& c = *connection;
    constexpr unsigned leftButton = 1;
    constexpr int steps = 8;
    c.motion(c.display, -1, fromX, fromY, CurrentTime);
    c.button(c.display, leftButton, True, CurrentTime);
    // Eight points with integer division. From (0,0) to (100,50) the first lands at (12,6) and the
    // eighth exactly at (100,50).
    for (int step = 1; step <= steps; ++step)
        c.motion(c.display, -1, fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps,
                 CurrentTime);
    c.button(c.display, leftButton, False, CurrentTime);
    c.motion(c.display, -1, c.width - 1, c.height - 1, CurrentTime);
    // The round trip flushes Xlib's buffer, so the server has every fake event before drag
    // returns.
    c.sync(c.display, False);
}
} // namespace test_support
