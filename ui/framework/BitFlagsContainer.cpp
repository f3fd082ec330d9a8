/*
 * A toggle bound to one bit of a stepped parameter. A host change sets isOn from that bit and
 * marks it pending, and a click flips only that bit.
 */
#include "BitFlagsContainer.h"

#include <cmath>

BitFlagsContainer::BitFlagsContainer(ParameterBase* shownParameter, std::string titleText,
                                     std::vector<std::string> options, int mask)
    : OnOffContainer(shownParameter, std::move(titleText), std::move(options)), bitMask(mask)
{
}

void BitFlagsContainer::parameterChanged(const juce::String&, float newValue)
{
    isOn = (static_cast<int>(std::round(newValue)) & bitMask) != 0;
    pending = true;
}

void BitFlagsContainer::toggle()
{
    connection.beginUndoStep();
    const bool wasOn = isOn;
    isOn = !wasOn;
    const auto bits = static_cast<int>(connection.currentValue());
    // For example, bits 5 with mask 2 off give 7, and with mask 4 on give 1.
    connection.setValue(static_cast<float>(wasOn ? (bits & ~bitMask) : (bits | bitMask)));
}
