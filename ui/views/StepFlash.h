#pragma once

// A white flash over a sequencer step that fades from 0.8 to 0 over a number of editor ticks
// (a product marks the playing step with it).
struct StepFlash
{
    // Starts the flash from its brightest.
    void start() noexcept;
    // One tick: the brightness for this tick, then the count moves on; the flash ends after
    // frames ticks. A flash without frames ends at once.
    void advance() noexcept;

    bool flashing = false;
    int counter = 0;
    // 0..0.8, the alpha of the white drawn over the step.
    float level = 0.0f;
    float frames = 10.0f;
};
