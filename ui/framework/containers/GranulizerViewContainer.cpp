/*
 * Shows the engine's live grains over a background, both filling the content area. attach works
 * out how many whole grains the entry's live floats hold and finds their cells. Each update
 * rebuilds the grain list from those cells and hands it to the grains component.
 */
#include "ui/framework/containers/GranulizerViewContainer.h"

#include "engine/parameters/ParameterBase.h"
#include "ui/framework/containers/EngineCells.h"

#include <vector>

GranulizerViewContainer::GranulizerViewContainer(ParameterUI* shownEntry, std::string titleText)
    : UIContainer(shownEntry, std::move(titleText)), background(std::make_unique<GranulizerViewBackground>()),
      grains(std::make_unique<GrainsComponent>())
{
    addAndMakeVisible(*background);
    addAndMakeVisible(*grains);
    hasLiveValues = true;
}

GranulizerViewContainer::~GranulizerViewContainer() = default;

void GranulizerViewContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    if (parameter == nullptr)
        return;
    // A negative count is taken as 0, and any floats left over after the last whole grain are
    // ignored.
    liveGrainCount = static_cast<std::size_t>(std::max(parameter->liveValueCount, 0) / Grain::cellCount);
    liveGrains = liveGrainCount > 0 ? EngineCells::liveValue(&state.processor, parameter->index) : nullptr;
    if (liveGrains == nullptr)
        liveGrainCount = 0;
}

void GranulizerViewContainer::update()
{
    // Without cells nothing is read, and the grains keep what they showed last.
    if (liveGrains == nullptr)
        return;
    std::vector<Grain> fresh;
    fresh.reserve(liveGrainCount);
    for (std::size_t i = 0; i < liveGrainCount; ++i)
        fresh.push_back(Grain::fromLiveCells(liveGrains + i * Grain::cellCount));
    // A new list is built and handed on every tick, whether or not it changed.
    grains->setGrains(fresh);
}

void GranulizerViewContainer::setDimmed(bool shouldBeDimmed)
{
    UIContainer::setDimmed(shouldBeDimmed);
    // A dimmed control draws at the dimmed alpha.
    const float alpha = shouldBeDimmed ? static_cast<float>(UIColours::dimmedAlpha) / 255.0f : 1.0f;
    background->setAlpha(alpha);
    grains->setAlpha(alpha);
}

void GranulizerViewContainer::resized()
{
    UIContainer::resized();
    const auto content = getContentBounds();
    background->setBounds(content);
    grains->setBounds(content);
}
