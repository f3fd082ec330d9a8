/*
 * Reads ten live cells one by one through EngineCells::read and reinterprets the ten floats bit
 * for bit as a Grain.
 */
#include "ui/views/Grain.h"

#include "ui/framework/containers/EngineCells.h"

#include <array>
#include <bit>

Grain Grain::fromLiveCells(float* cells) noexcept
{
    std::array<float, cellCount> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = EngineCells::read(cells + i);
    return std::bit_cast<Grain>(fields);
}
