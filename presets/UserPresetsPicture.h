#pragma once

#include <juce_graphics/juce_graphics.h>

// The picture the pack information panel shows for the user's own presets: a white smiling
// face on a transparent ground, 480 x 480 pixels.
juce::Image createUserPresetsPicture();

// One picture drawn once per process and shared by every preset manager, which only shows it.
juce::Image sharedUserPresetsPicture();
