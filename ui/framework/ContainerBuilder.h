#pragma once

#include "ContainerKind.h"
#include "UIContainer.h"

#include <memory>
#include <string>
#include <vector>

class ParameterBase;

// Turns one control description into its container: picks the class by the container kind and
// hands it the parameters, title, option names and values it takes.
class ContainerBuilder
{
public:
    virtual ~ContainerBuilder() = default;

    // Null for a kind outside 0..32, a kind whose class this build does not carry, and a
    // description without the extra parameters its kind must bind.
    virtual std::unique_ptr<UIContainer> build(ParameterBase* parameter, std::string title, int kind,
                                               std::vector<ParameterBase*> extras, std::vector<std::string> options,
                                               std::vector<float> values);
};
