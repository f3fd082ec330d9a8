#pragma once

#include <juce_graphics/juce_graphics.h>

// A small vector symbol computed for the box at hand, so that it stays sharp at every editor
// scale. The symbol is laid out in (0, 0, width, height); x and y are not used: the caller
// translates the path or draws at its own origin. The caller fills or strokes it.
class IconPath
{
public:
    virtual ~IconPath() = default;
    virtual juce::Path getPath(float x, float y, float width, float height) const = 0;
};

// A left-pointing arrow on a half circle; its user mirrors it for redo.
class UndoPath : public IconPath
{
public:
    juce::Path getPath(float x, float y, float width, float height) const override;
};

// A rounded die with five pips.
class DicePath : public IconPath
{
public:
    juce::Path getPath(float x, float y, float width, float height) const override;
};

// A frame open at the top right with an arrow leaving it.
class WebUrlPath : public IconPath
{
public:
    juce::Path getPath(float x, float y, float width, float height) const override;
};

// A folder outline.
class PresetPackPath : public IconPath
{
public:
    juce::Path getPath(float x, float y, float width, float height) const override;
};

// A five-pointed star sized from the height alone.
class StarPath : public IconPath
{
public:
    juce::Path getPath(float x, float y, float width, float height) const override;
};
