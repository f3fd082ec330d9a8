#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A panel laid over the editor's controls below the header: a dimmed rounded box over its
// content rectangle that hides itself when the user clicks outside that rectangle.
class Overlay : public juce::Component
{
public:
    explicit Overlay(float boxOpacity);

    void mouseDown(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // The box colour: the background with the opacity as alpha.
    juce::Colour getBoxColour() const;
    const juce::Rectangle<int>& getContentRectangle() const { return contentRectangle; }

protected:
    // Fills the content rectangle as the overlay's rounded box, in the given colour.
    void fillContentBox(juce::Graphics& g, juce::Colour colour) const;

    juce::Rectangle<int> contentRectangle;
    float opacity;
};
