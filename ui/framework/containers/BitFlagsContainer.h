#pragma once

#include "ui/framework/containers/OnOffContainer.h"

#include <string>
#include <vector>

// One bit of a stepped parameter, as one toggle of a bit-flags group.
class BitFlagsContainer : public OnOffContainer
{
public:
    BitFlagsContainer(ParameterBase* shownParameter, std::string titleText, std::vector<std::string> options,
                      int mask);

    void toggle() override;
    bool isOnAt(float value) const override;

    const int bitMask;
};
