#pragma once

namespace test_support
{
// Whether the X display opened, for a test program whose tests open windows. Without one it says
// so on the error stream, naming the program, and answers false: the program then ends with a
// failure instead of crashing in its first window.
bool hasDisplayForWindows(const char* programName);
} // namespace test_support
