/*
 * Combines a table window with two sliders, one in a right strip and one in a bottom strip, and a
 * 2D/3D toggle in the corner between them. The sliders are registered through addControl, so
 * attach, update, colour and dimming reach them through the controls list. attach also gives the
 * window both host parameters and their live cells. Each tick refreshes the window before the
 * controls. Both strip sizes are shares of the content width.
 */
#include "ui/framework/containers/TableViewContainer.h"

#include "engine/parameters/Parameter.h"
#include "ui/framework/containers/EngineCells.h"
#include "ui/framework/containers/LeftClickToggleButton.h"
#include "ui/views/ViewBindings.h"

#include <algorithm>

namespace
{
// Truncated to whole pixels; a strip that does not fit gets no size rather than a negative one.
juce::Rectangle<int> tableStripBounds(float x, float y, float width, float height)
{
    // Example: a width of -3.7 becomes 0, and one of 12.9 becomes 12.
    return {static_cast<int>(x), static_cast<int>(y), std::max(0, static_cast<int>(width)),
            std::max(0, static_cast<int>(height))};
}
} // namespace

TableViewContainer::TableViewContainer(Parameter* mainShown, Parameter* secondShown, std::string titleText,
                                       std::unique_ptr<TableCurvesWindow> tableWindow, Strips stripShares)
    : UIContainer(mainShown, titleText), modeButton(std::make_unique<LeftClickToggleButton>()),
      window(std::move(tableWindow)), mainSlider(std::make_unique<SliderContainer>(mainShown, titleText,
                                                                                   std::vector<std::string>{})),
      secondSlider(std::make_unique<SliderContainer>(secondShown, titleText, std::vector<std::string>{})),
      mainParameter(mainShown), secondParameter(secondShown), strips(stripShares)
{
    hasLiveValues = true;
    hideTitle();
    for (auto* slider : {mainSlider.get(), secondSlider.get()})
        slider->hideTitle();

    buttonLookAndFeel.onText = "3D";
    buttonLookAndFeel.offText = "2D";
    buttonLookAndFeel.accentColour = accentColour;
    buttonLookAndFeel.dimmed = dimmed;
    // The toggle starts in the window's current mode without firing onClick.
    modeButton->setToggleState(window->isThreeD(), juce::dontSendNotification);
    modeButton->onClick = [this] { modeClicked(); };
    modeButton->setLookAndFeel(&buttonLookAndFeel);

    window->colour = accentColour;
    addAndMakeVisible(*window);
    addControl(*mainSlider);
    addControl(*secondSlider);
    addAndMakeVisible(*modeButton);

    // Only the right-hand slider keeps a left margin.
    mainSlider->marginLeft = true;
    secondSlider->marginLeft = false;
    // The second slider lies across the bottom strip.
    secondSlider->slider->setSliderStyle(juce::Slider::LinearHorizontal);
}

TableViewContainer::~TableViewContainer()
{
    // The look-and-feel is a member, so the button is detached from it here.
    modeButton->setLookAndFeel(nullptr);
}

void TableViewContainer::addControl(UIContainer& control)
{
    control.hideTitle();
    addAndMakeVisible(control);
    controls.push_back(&control);
}

void TableViewContainer::modeClicked()
{
    // The toggle already holds the new state. It is mirrored into the optional external flag and
    // the window. When the window's source is attached, its changed flag is raised.
    const bool stack = modeButton->getToggleState();
    if (externalModeFlag != nullptr)
        *externalModeFlag = stack;
    window->setThreeD(stack);
    if (window->source.isAttached())
        *window->source.changed = true;
}

void TableViewContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    window->state = &state;
    for (auto* control : controls)
        control->attach(state);
    window->mainHost = ViewBindings::findHostParameter(state, mainParameter);
    window->secondHost = ViewBindings::findHostParameter(state, secondParameter);
    if (mainParameter != nullptr)
        window->mainLive = EngineCells::liveValue(&state.processor, mainParameter->index);
    if (secondParameter != nullptr)
        window->secondLive = EngineCells::liveValue(&state.processor, secondParameter->index);
}

void TableViewContainer::update()
{
    window->refresh();
    for (auto* control : controls)
        control->update();
}

void TableViewContainer::setColour(juce::Colour colour)
{
    UIContainer::setColour(colour);
    buttonLookAndFeel.accentColour = colour;
    window->colour = colour;
    for (auto* control : controls)
        control->setColour(colour);
    // Set again if the button's look-and-feel was replaced.
    if (&modeButton->getLookAndFeel() != &buttonLookAndFeel)
        modeButton->setLookAndFeel(&buttonLookAndFeel);
    modeButton->repaint();
    window->repaint();
}

void TableViewContainer::setDimmed(bool shouldBeDimmed)
{
    UIContainer::setDimmed(shouldBeDimmed);
    buttonLookAndFeel.dimmed = shouldBeDimmed;
    window->dimmed = shouldBeDimmed;
    for (auto* control : controls)
        control->setDimmed(shouldBeDimmed);
    modeButton->repaint();
}

void TableViewContainer::mouseDown(const juce::MouseEvent& event)
{
    // A right click offers both parameters; other clicks do nothing.
    if (event.mods.isRightButtonDown())
        offerParametersToControlEditor({mainParameter, secondParameter});
}

juce::Rectangle<float> TableViewContainer::contentArea() const
{
    const float left = getMarginLeft();
    const float top = getMarginTop();
    // The size is clamped at zero when the margins exceed the component.
    return {left, top, std::max(0.0f, static_cast<float>(getWidth()) - left - getMarginRight()),
            std::max(0.0f, static_cast<float>(getHeight()) - top - getMarginBottom())};
}

void TableViewContainer::resized()
{
    UIContainer::resized();
    const auto area = contentArea();
    const float left = area.getX();
    const float top = area.getY();
    const float cw = area.getWidth();
    const float rightStrip = strips.right * cw;
    // Both strips scale with the width, not the height: a bottom share of 0.15 of 400 px is 60 px.
    const float bottomStrip = strips.bottom * cw;
    // A wide, short container has no room for the window above the bottom strip.
    const float windowHeight = std::max(0.0f, area.getHeight() - bottomStrip);
    // The left margin is reused as the gap below the window.
    const float belowWindow = top + windowHeight + left;

    window->setBounds(tableStripBounds(left, top, cw - rightStrip, windowHeight));
    mainSlider->setBounds(tableStripBounds(left + cw - rightStrip, top, rightStrip, windowHeight));
    secondSlider->setBounds(tableStripBounds(left, belowWindow, cw - rightStrip, bottomStrip));
    modeButton->setBounds(
        tableStripBounds(left + cw - rightStrip + 0.5f * left, belowWindow, rightStrip - left, bottomStrip));
}
