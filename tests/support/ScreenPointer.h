#pragma once

// The test display's real pointer, moved and pressed through the X server's test extension:
// input that reaches a plug-in's own window the way a user's hand does, whichever copy of the
// framework owns that window.
namespace test_support
{
class ScreenPointer
{
public:
    ScreenPointer();
    ~ScreenPointer();
    ScreenPointer(const ScreenPointer&) = delete;
    ScreenPointer& operator=(const ScreenPointer&) = delete;

    // False without a display or without the test extension.
    bool isAvailable() const;

    // Presses the left button at (fromX, fromY), moves in steps to (toX, toY) and lets go, in
    // screen pixels; then rests the pointer in the screen's far corner, away from every window.
    void drag(int fromX, int fromY, int toX, int toY);

private:
    struct Connection;
    Connection* connection = nullptr;
};
} // namespace test_support
