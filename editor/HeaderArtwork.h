#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The header's own pictures, drawn as vector documents so they stay sharp at every size.
namespace HeaderArtwork
{
// A white ring with a white question mark (view box 24 x 24).
std::unique_ptr<juce::Drawable> createHelpIcon();
// The maker's emblem in its five flat colours.
std::unique_ptr<juce::Drawable> createEmblem();
} // namespace HeaderArtwork
