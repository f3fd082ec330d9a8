/*
 * Renders and caches an image of what a component's ancestors paint beneath it, with a tint filled
 * over it. imageFor builds a key from the owner's bounds, each ancestor's bounds up to the top
 * painted one, the scale and the tint. It renders again only when that key differs or the image
 * has been cleared. keyOf and render both stop at the ancestor found by topAncestorPainted, so the
 * key covers exactly the components that get drawn.
 */
#include "ui/framework/containers/AncestorBackdrop.h"

#include <cmath>
#include <utility>

const juce::Component* AncestorBackdrop::topAncestorPainted(const juce::Component& owner)
{
    // Nothing above an opaque ancestor shows through it.
    const juce::Component* top = owner.getParentComponent();
    // The walk stops at the first opaque ancestor or at the root, whichever comes first; the
    // result is null only when the owner has no parent.
    while (top != nullptr && !top->isOpaque() && top->getParentComponent() != nullptr)
        top = top->getParentComponent();
    return top;
}

const juce::Image& AncestorBackdrop::imageFor(const juce::Component& owner, float scale, juce::Colour tint)
{
    Key wanted = keyOf(owner, scale, tint);
    // An invalid image covers both the first call and a call after invalidate.
    if (!image.isValid() || !(wanted == key))
    {
        image = render(owner, scale, tint);
        key = std::move(wanted);
    }
    return image;
}

AncestorBackdrop::Key AncestorBackdrop::keyOf(const juce::Component& owner, float scale, juce::Colour tint)
{
    Key key{{owner.getBounds()}, scale, tint};
    const juce::Component* top = topAncestorPainted(owner);
    for (auto* ancestor = owner.getParentComponent(); ancestor != nullptr && ancestor != top;
         ancestor = ancestor->getParentComponent())
        key.bounds.add(ancestor->getBounds());
    return key;
}

juce::Image AncestorBackdrop::render(const juce::Component& owner, float scale, juce::Colour tint)
{
    // Rounding up keeps the last partial pixel covered: an owner 10 pixels wide gives 15 at scale
    // 1.5, and 13 at scale 1.25 (12.5 rounded up).
    const int width = static_cast<int>(std::ceil(static_cast<float>(owner.getWidth()) * scale));
    const int height = static_cast<int>(std::ceil(static_cast<float>(owner.getHeight()) * scale));
    if (width <= 0 || height <= 0)
        return {};

    juce::Image rendered(juce::Image::RGB, width, height, true);
    juce::Graphics g(rendered);
    g.addTransform(juce::AffineTransform::scale(scale));
    g.reduceClipRegion(owner.getLocalBounds());

    juce::Array<juce::Component*> ancestors;
    const juce::Component* top = topAncestorPainted(owner);
    for (auto* ancestor = owner.getParentComponent(); ancestor != nullptr; ancestor = ancestor->getParentComponent())
    {
        ancestors.add(ancestor);
        if (ancestor == top)
            break;
    }
    // Painting from the outermost ancestor inwards puts each child's paint over its parent's;
    // setOrigin moves each ancestor's origin into the owner's coordinates, and the saved state
    // undoes that before the next one.
    for (int i = ancestors.size(); --i >= 0;)
    {
        juce::Graphics::ScopedSaveState saved(g);
        g.setOrigin(owner.getLocalPoint(ancestors[i], juce::Point<int>()));
        ancestors[i]->paint(g);
    }
    // The tint covers the whole area, so the ancestors show through only as far as its alpha lets
    // them.
    g.setColour(tint);
    g.fillRect(owner.getLocalBounds());
    return rendered;
}
