#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What lies beneath a component that only draws over its parents' backgrounds: its ancestors' own
// paint (from the nearest opaque one down), then a tint, kept as an image. The component can then
// be opaque and repaint alone, without its parents repainting under it on every frame.
class AncestorBackdrop
{
public:
    // The backdrop of the owner's whole area at the given physical pixel scale, rendered anew when
    // the owner's size or place, the scale or the tint differ from the cached one.
    const juce::Image& imageFor(const juce::Component& owner, float scale, juce::Colour tint);
    // The ancestors drew something else: the next call renders anew.
    void invalidate() { image = {}; }

private:
    struct Key
    {
        // The owner's bounds and every ancestor's up to the top one painted: a parent that grows
        // stretches what it draws even where the owner stays put.
        juce::Array<juce::Rectangle<int>> bounds;
        float scale = 0.0f;
        juce::Colour tint;
        bool operator==(const Key&) const = default;
    };

    static const juce::Component* topAncestorPainted(const juce::Component& owner);
    static Key keyOf(const juce::Component& owner, float scale, juce::Colour tint);
    static juce::Image render(const juce::Component& owner, float scale, juce::Colour tint);

    juce::Image image;
    Key key;
};
