/*
 * Lays out one step per parameter in a row and passes attach, colour, dimming and ticks on to
 * every step. The first parameter goes in front of the extra ones, so steps[0] belongs to it.
 */
#include "ui/framework/containers/StepSequencerContainer.h"

#include "engine/parameters/Parameter.h"
#include "ui/views/StepSequencerStep.h"

StepSequencerContainer::StepSequencerContainer(Parameter* first, std::vector<Parameter*> extra, std::string titleText)
    : UIContainer(first, std::move(titleText))
{
    // Host changes and preset loads reach the steps on the editor's ticks.
    hasLiveValues = true;
    // Clicks pass through the container to the steps.
    setInterceptsMouseClicks(false, true);
    extra.insert(extra.begin(), first);
    for (auto* stepParameter : extra)
    {
        auto& step = steps.emplace_back(
            std::make_unique<StepSequencerStep>(stepParameter, stepParameter != nullptr ? stepParameter->id : ""));
        step->hideTitle();
        step->resized();
        addAndMakeVisible(*step);
    }
}

StepSequencerContainer::~StepSequencerContainer() = default;

void StepSequencerContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    for (auto& step : steps)
    {
        step->attach(state);
        // The delegate is copied only at attach time; setting it later does not reach the steps.
        step->delegate = delegate;
    }
}

void StepSequencerContainer::setColour(juce::Colour colour)
{
    accentColour = colour;
    for (auto& step : steps)
    {
        step->colour = colour;
        step->repaint();
    }
}

void StepSequencerContainer::setDimmed(bool shouldBeDimmed)
{
    UIContainer::setDimmed(shouldBeDimmed);
    for (auto& step : steps)
    {
        step->setDimmed(shouldBeDimmed);
        step->refreshTitleColour();
        step->repaint();
    }
}

void StepSequencerContainer::update()
{
    for (auto& step : steps)
        step->update();
}

void StepSequencerContainer::resized()
{
    UIContainer::resized();
    for (auto& step : steps)
        step->setVisible(false);
    if (visibleSteps <= 0)
        return;
    const auto area = getContentBounds();
    // Example: 320 px and 16 visible steps give 20 px per step. Positions are truncated, so widths
    // can differ by a pixel.
    const float stepWidth = static_cast<float>(area.getWidth()) / static_cast<float>(visibleSteps);
    for (std::size_t i = 0; i < steps.size() && i < static_cast<std::size_t>(visibleSteps); ++i)
    {
        steps[i]->setBounds(static_cast<int>(static_cast<float>(i) * stepWidth + static_cast<float>(area.getX())),
                            area.getY(), static_cast<int>(stepWidth), area.getHeight());
        steps[i]->setVisible(true);
    }
}
