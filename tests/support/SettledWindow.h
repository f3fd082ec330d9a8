#pragma once

#include "support/MessageLoop.h"
#include "support/TestDisplay.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace test_support
{
// Waits until the X server shows the component's window and this program has handled everything
// the server sent it until then (the window's exposure, focus and pointer crossings among them),
// paints what that asked for and delivers what it posted: from then on the window changes only
// by what the test does. A component in no window hears nothing from the server. Answers false,
// with a failure, when the window never shows.
[[nodiscard]] inline bool settleWindowOf(juce::Component& component)
{
    auto* peer = component.getPeer();
    if (peer == nullptr)
        return true;
    const auto window = reinterpret_cast<unsigned long>(peer->getNativeHandle());
    if (!pumpUntil([window] { return isWindowViewable(window); }))
        return false;
    sendFenceEventTo(window);
    // The server's events, up to the fence, are waiting on the connection: one pass over the
    // ready sources hands the window system all of them.
    juce::dispatchNextMessageOnSystemQueue(true);
    peer->performAnyPendingRepaintsNow();
    return flushPostedMessages();
}
} // namespace test_support
