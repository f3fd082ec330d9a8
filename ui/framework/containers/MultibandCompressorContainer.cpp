/*
 * Splits a flat parameter list into three band containers laid side by side, one third of the
 * width each. attach hands each band its two-float window into the entry's live values, attaches
 * it and passes on the delegate. Colour, dimming and the tick are forwarded to every band.
 */
#include "ui/framework/containers/MultibandCompressorContainer.h"

#include "engine/parameters/Parameter.h"
#include "ui/framework/containers/EngineCells.h"

#include <algorithm>

namespace
{
const char* const multibandNames[MultibandCompressorContainer::bandCount] = {"LOW", "MID", "HIGH"};
constexpr std::size_t multibandLiveFloatsPerBand = 2;
} // namespace

MultibandCompressorContainer::MultibandCompressorContainer(ParameterUI* levelsEntry,
                                                           const std::vector<Parameter*>& parameters,
                                                           std::string titleText)
    : UIContainer(levelsEntry, std::move(titleText)), fourPerBand(parameters.size() == 12)
{
    hasLiveValues = true;
    // Each band shows its own title over the whole height; this one would lie under theirs.
    hideTitle();
    // Example with six parameters: band 0 gets 0..2, band 1 gets 2..4 and band 2 gets 4..6. With
    // five, band 2 gets only parameter 4; with three, band 2 gets none.
    const std::size_t perBand = fourPerBand ? 4 : 2;
    for (std::size_t band = 0; band < bandCount; ++band)
    {
        const auto first = std::min(parameters.size(), band * perBand);
        const auto last = std::min(parameters.size(), first + perBand);
        const std::vector<Parameter*> bandParameters(parameters.begin() + static_cast<std::ptrdiff_t>(first),
                                                     parameters.begin() + static_cast<std::ptrdiff_t>(last));
        auto& added = bands.emplace_back(std::make_unique<MultibandCompressorBandContainer>(bandParameters,
                                                                                            multibandNames[band]));
        addAndMakeVisible(*added);
    }
}

void MultibandCompressorContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    float* live = parameter != nullptr ? EngineCells::liveValue(&state.processor, parameter->index) : nullptr;
    // A negative live value count is read as zero, so no band gets live floats.
    const auto liveCount = parameter != nullptr ? static_cast<std::size_t>(std::max(parameter->liveValueCount, 0)) : 0;
    for (std::size_t band = 0; band < bands.size(); ++band)
    {
        // A band whose two floats the entry does not have shows no level.
        const auto offset = band * multibandLiveFloatsPerBand;
        // Example with four live floats: band 0 gets offset 0 and band 1 offset 2, while band 2
        // needs floats 4 and 5 and gets null.
        bands[band]->live = live != nullptr && offset + multibandLiveFloatsPerBand <= liveCount ? live + offset : nullptr;
        bands[band]->attach(state);
        bands[band]->delegate = delegate;
    }
}

void MultibandCompressorContainer::setColour(juce::Colour colour)
{
    UIContainer::setColour(colour);
    for (auto& band : bands)
        band->setColour(colour);
}

void MultibandCompressorContainer::setDimmed(bool shouldBeDimmed)
{
    UIContainer::setDimmed(shouldBeDimmed);
    for (auto& band : bands)
        band->setDimmed(shouldBeDimmed);
}

void MultibandCompressorContainer::update()
{
    for (auto& band : bands)
    {
        // The editor recolours only the titles of the containers it holds.
        band->refreshTitleColour();
        band->update();
    }
}

void MultibandCompressorContainer::resized()
{
    UIContainer::resized();
    // Bands take the full height at truncated positions; a width of 100 gives x of 0, 33 and 66,
    // each band 33 wide.
    const float bandWidth = static_cast<float>(getWidth()) / static_cast<float>(bands.size());
    for (std::size_t band = 0; band < bands.size(); ++band)
        bands[band]->setBounds(static_cast<int>(static_cast<float>(band) * bandWidth), 0, static_cast<int>(bandWidth),
                               getHeight());
}
