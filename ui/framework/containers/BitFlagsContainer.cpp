/*
 * One toggle of a bit-flags group: it reads as on when its mask bit is set in the rounded
 * parameter value, and toggling flips only that bit, so value 5 with mask 2 reads as off and
 * becomes 7.
 */
#include "ui/framework/containers/BitFlagsContainer.h"

#include <cmath>

BitFlagsContainer::BitFlagsContainer(ParameterBase* shownParameter, std::string titleText,
                                     std::vector<std::string> options, int mask)
    : OnOffContainer(shownParameter, std::move(titleText), std::move(options)), bitMask(mask)
{
}

bool BitFlagsContainer::isOnAt(float value) const
{
    return (static_cast<int>(std::round(value)) & bitMask) != 0;
}

void BitFlagsContainer::toggle()
{
    auto& host = connection(0);
    host.beginUndoStep();
    const float value = host.currentValue();
    const auto bits = static_cast<int>(std::round(value));
    // The undo step begins before the value is read and set, so each toggle is undone as one
    // change.
    host.setValue(static_cast<float>(isOnAt(value) ? (bits & ~bitMask) : (bits | bitMask)));
}
