/*
 * Builds one BitFlagsContainer per bit of a stepped parameter; every child shares the group's
 * parameter and differs only in its mask 1 << i and its caption. attach also keeps the host
 * parameter that has the same id.
 */
#include "ui/framework/containers/BitFlagsGroupContainer.h"

#include "engine/parameters/Parameter.h"
#include "ui/framework/containers/BitFlagsContainer.h"

#include <cmath>

namespace
{
// How many bits a parameter running 0 .. 2^n - 1 holds.
int bitCount(const ParameterBase* shownParameter)
{
    const auto* shown = dynamic_cast<const Parameter*>(shownParameter);
    // A parameter that is not a Parameter, or whose maximum is below 1, gets no toggles.
    if (shown == nullptr || shown->maximum < 1.0f)
        return 0;
    // The fraction is truncated: maximum 7 gives log2 8 = 3 bits, while maximum 6 gives log2 7 ≈
    // 2.81, so 2 bits.
    return static_cast<int>(std::log2(shown->maximum + 1.0f));
}
} // namespace

BitFlagsGroupContainer::BitFlagsGroupContainer(ParameterBase* shownParameter, std::string titleText,
                                               std::vector<std::string> options)
    : OnOffGroupContainerBase(shownParameter, std::move(titleText))
{
    const int bits = bitCount(shownParameter);
    for (int i = 0; i < bits; ++i)
        addChild(std::make_unique<BitFlagsContainer>(shownParameter, "",
                                                     optionsOfChild(options, static_cast<std::size_t>(i)), 1 << i));
}

void BitFlagsGroupContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    OnOffGroupContainerBase::attach(state);
    // The host parameter is found by id string; JUCE returns null when no parameter has that id.
    if (parameter != nullptr)
        hostParameter = state.getParameter(juce::String::fromUTF8(parameter->id.c_str()));
}
