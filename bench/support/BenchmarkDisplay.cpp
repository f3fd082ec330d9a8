/*
 * Decides once per process whether an X display can be reached. It loads the X library at run
 * time, then opens and closes the display that DISPLAY names. A benchmark can then skip itself,
 * using the cached reason, when no display is there.
 */
#include "BenchmarkDisplay.h"

#include <dlfcn.h>

#include <cstdlib>

namespace
{
// Opens and closes the display through the X library loaded at run time, as the framework does:
// the benchmarks link no X library themselves.
bool displayOpens(const char* name)
{
    // RTLD_LOCAL keeps the library's symbols to this handle; a library that cannot be loaded
    // counts as no display.
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr)
        return false;
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    const auto openDisplay = reinterpret_cast<OpenDisplay>(dlsym(library, "XOpenDisplay"));
    const auto closeDisplay = reinterpret_cast<CloseDisplay>(dlsym(library, "XCloseDisplay"));
    // If either symbol is missing, nothing is called and the display counts as not opening.
    void* display = openDisplay != nullptr && closeDisplay != nullptr ? openDisplay(name) : nullptr;
    if (display != nullptr)
        closeDisplay(display);
    return display != nullptr;
}
} // namespace

std::string bench_support::missingDisplayReason()
{
    // The lambda runs only on the first call; later calls return the same reason even if DISPLAY
    // has changed since.
    static const std::string reason = []() -> std::string
    {
        const char* name = std::getenv("DISPLAY");
        if (name == nullptr || *name == '\0')
            return "DISPLAY is not set";
        if (!displayOpens(name))
            return std::string("cannot open DISPLAY ") + name;
        // An empty reason means a display opened, and skippedWithoutDisplay tests for exactly
        // that.
        return {};
    }();
    return reason;
}

bool bench_support::skippedWithoutDisplay(benchmark::State& state)
{
    const std::string reason = missingDisplayReason();
    if (reason.empty())
        return false;
    state.SkipWithError(("skipped: needs an X display (" + reason +
                         "); run it through tools/with-test-display.sh")
                            .c_str());
    return true;
}
