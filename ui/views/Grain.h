#pragma once

#include <cstdint>

// One grain of the grain display, in the record layout engines publish: ten 32-bit fields.
struct Grain
{
    // Depth at the grain's start, in 1/10000 of the display's depth units beyond the near plane.
    float distance = 0.0f;
    // How far it flies over its life, in the same units.
    float travel = 0.0f;
    // -1 .. 1, left to right.
    float pan = 0.0f;
    // Into the display's four colours.
    std::int32_t colourIndex = 0;
    // 0 .. 1, bottom to top.
    float height = 0.5f;
    float size = 0.0f;
    // 0 .. 1 over the grain's life.
    float progress = 0.0f;
    // Flies towards the viewer; only the low byte counts.
    std::int32_t reverse = 0;
    // How long it fades in and out.
    float fadeShape = 0.0f;
    float unused = 0.0f;

    bool isReversed() const noexcept { return (reverse & 0xff) != 0; }

    static constexpr int cellCount = 10;
    // A record read from ten live cells the engine may be writing at the same time.
    static Grain fromLiveCells(float* cells) noexcept;
};

static_assert(sizeof(Grain) == Grain::cellCount * sizeof(float), "a grain is ten 32-bit fields");
