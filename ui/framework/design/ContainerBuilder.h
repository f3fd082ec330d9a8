#pragma once

#include "ui/framework/containers/UIContainer.h"
#include "ui/framework/design/ContainerKind.h"

#include <memory>
#include <string>
#include <vector>

class ParameterBase;

// Turns one control description into its container through the kind's entry in the table of
// container kinds.
class ContainerBuilder
{
public:
    virtual ~ContainerBuilder() = default;

    // Null for a kind outside the table, a kind whose class is still to come, and a description
    // without the extra parameters its kind must bind (or, for a kind that sorts its parameters
    // by unit, without the parameters it needs).
    virtual std::unique_ptr<UIContainer> build(ParameterBase* parameter, std::string title, int kind,
                                               std::vector<ParameterBase*> extras, std::vector<std::string> options,
                                               std::vector<float> values);
};
