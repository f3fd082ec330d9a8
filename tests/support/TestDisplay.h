#pragma once

namespace test_support
{
// Whether the X display opened, for a test program whose tests open windows. Without one it says
// so on the error stream, naming the program, and answers false: the program then ends with a
// failure instead of crashing in its first window.
bool hasDisplayForWindows(const char* programName);

// Whether the X server shows the window now (mapped, and every ancestor mapped).
bool isWindowViewable(unsigned long window);

// How many windows lie nested inside the window at the screen point, down to the one that a
// pointer there reaches: 0 when no child window of it is there.
int windowsNestedAt(unsigned long window, int screenX, int screenY);

// Sends the window's owner an event that nobody acts on, and returns once the server has passed
// it on: every event the server had for that owner before is then readable on its connection.
void sendFenceEventTo(unsigned long window);
} // namespace test_support
