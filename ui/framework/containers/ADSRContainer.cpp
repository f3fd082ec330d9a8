/*
 * An envelope editor with one slider per parameter, the first parameter then the extras. The first
 * envelopeColumns sliders lose their titles and draw the envelope shape across their columns;
 * later sliders are extra columns set slightly apart. refreshShape reads each envelope slider's
 * proportion into the shape's attack, decay, sustain and release. attach binds every slider and
 * then redraws the shape, update forwards the timer tick, and a right click offers the parameter
 * of the column under the mouse.
 */
#include "ui/framework/containers/ADSRContainer.h"

#include "engine/parameters/Parameter.h"
#include "ui/framework/containers/EngineCells.h"
#include "ui/framework/containers/SliderContainer.h"
#include "ui/views/ADSRShape.h"

namespace
{
// Columns after the envelope stand a little apart from it.
constexpr float envelopeExtraColumnInset = 0.075f;
} // namespace

ADSRContainer::ADSRContainer(Parameter* first, std::vector<Parameter*> extra, std::string titleText)
    : UIContainer(first, std::move(titleText)), shape(std::make_unique<ADSRShape>())
{
    hideTitle();
    parameters.push_back(first);
    parameters.insert(parameters.end(), extra.begin(), extra.end());

    for (std::size_t i = 0; i < parameters.size(); ++i)
    {
        auto& slider =
            sliders.emplace_back(std::make_unique<SliderContainer>(parameters[i], "", std::vector<std::string>{}));
        slider->marginLeft = false;
        if (i < envelopeColumns)
        {
            slider->hideTitle();
            // Every move of an envelope slider redraws the shape.
            slider->slider->onValueChange = [this] { refreshShape(); };
        }
        else if (parameters[i] != nullptr && parameters[i]->id.find("Velocity") != std::string::npos)
        {
            slider->setTitle("VELOCITY");
        }
        slider->resized();
        addAndMakeVisible(*slider);
    }
    addAndMakeVisible(*shape);
}

ADSRContainer::~ADSRContainer() = default;

void ADSRContainer::refreshShape()
{
    float* targets[] = {&shape->attack, &shape->decay, &shape->sustain, &shape->release};
    for (std::size_t i = 0; i < envelopeColumns; ++i)
    {
        // Fewer columns than the envelope needs leave its missing stages at 0.
        juce::Slider* source = i < sliders.size() ? sliders[i]->slider.get() : nullptr;
        *targets[i] =
            source != nullptr ? static_cast<float>(source->valueToProportionOfLength(source->getValue())) : 0.0f;
    }
    shape->repaint();
}

void ADSRContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    // Marked live only when the engine exposes a live value for the first parameter.
    if (parameter != nullptr && EngineCells::liveValue(&state.processor, parameter->index) != nullptr)
        hasLiveValues = true;
    for (auto& slider : sliders)
        slider->attach(state);
    // Brings the shape in line with the values the attached sliders now hold.
    refreshShape();
}

void ADSRContainer::update()
{
    for (auto& slider : sliders)
        slider->update();
}

void ADSRContainer::setColour(juce::Colour colour)
{
    accentColour = colour;
    for (auto& slider : sliders)
        slider->setColour(colour);
}

void ADSRContainer::setDimmed(bool shouldBeDimmed)
{
    UIContainer::setDimmed(shouldBeDimmed);
    // The editor recolours the titles of the containers it holds, not of these.
    for (auto& slider : sliders)
    {
        slider->setDimmed(shouldBeDimmed);
        // The slider titles are recoloured here because the editor does not reach them.
        slider->refreshTitleColour();
    }
}

void ADSRContainer::resized()
{
    UIContainer::resized();
    const float width = static_cast<float>(getWidth());
    const float left = getMarginLeft();
    const float top = getMarginTop() + getTitleHeight();
    const float contentWidth = width - 2.0f * left;
    const float bottom = static_cast<float>(getHeight()) - getMarginBottom();
    const auto count = static_cast<float>(sliders.size());
    // Returning when there are no sliders avoids dividing by a count of zero below.
    if (sliders.empty())
        return;

    for (std::size_t i = 0; i < sliders.size(); ++i)
    {
        // For example, a width of 400 with 5 sliders gives an extra column an inset of 0.075 times
        // 400 divided by 5, which is 6 pixels, taken off its left edge and its width.
        const float inset = i < envelopeColumns ? 0.0f : envelopeExtraColumnInset * width / count;
        sliders[i]->setBounds(static_cast<int>(static_cast<float>(i) * contentWidth / count + left + inset),
                              static_cast<int>(top), static_cast<int>(contentWidth / count - inset),
                              static_cast<int>(bottom - top));
    }
    const float shapeTop = top + metrics().lineWidth();
    // The shape spans the envelope columns only, sitting one line width below their top.
    shape->setBounds(static_cast<int>(left), static_cast<int>(shapeTop),
                     static_cast<int>(static_cast<float>(envelopeColumns) * contentWidth / count),
                     static_cast<int>(bottom - shapeTop));
}

void ADSRContainer::mouseDown(const juce::MouseEvent& event)
{
    if (!event.mods.isRightButtonDown() || sliders.empty())
        return;
    const float width = static_cast<float>(getWidth());
    const auto count = static_cast<float>(sliders.size());
    // Columns here divide the full width, margins included. For example, a width of 500 with 5
    // sliders and x at 230 picks column 3, which is parameter index 2.
    for (std::size_t column = 1; column <= sliders.size(); ++column)
        if (event.position.x < width * static_cast<float>(column) / count)
        {
            auto* shown = parameters[column - 1];
            // A column whose parameter is null offers nothing.
            if (shown != nullptr)
                offerToControlEditor({ControlEditorEntry(juce::String::fromUTF8(shown->id.c_str()), shown)});
            return;
        }
}
