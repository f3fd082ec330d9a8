#pragma once

#include "ui/lookandfeel/UIMetrics.h"

#include <juce_graphics/juce_graphics.h>

// The embedded Oswald faces. Every UI text is set in Oswald Light; the about panel uses Bold.

// Oswald Light at the editor's font height; callers scale the copy further.
juce::Font getUIFont(const UIMetrics& metrics);
// Oswald Light at the framework's default height; callers copy it and set their own height.
const juce::Font& getUIBaseFont();
// Oswald Bold at the framework's default height.
const juce::Font& getUIBoldBaseFont();
