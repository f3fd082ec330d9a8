#pragma once

#include <cstddef>

// The factory preset archive, a ZIP file made from resources/presets when the plug-in is built.
namespace FactoryPresetArchive
{
extern const unsigned char data[];
extern const std::size_t size;
} // namespace FactoryPresetArchive
