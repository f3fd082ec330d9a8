#pragma once

#include "ui/framework/design/SharedValue.h"

#include <map>
#include <vector>

class UIContainer;

// The editor's containers by parameter index.
using ContainerMap = std::map<int, UIContainer*>;

// One watched parameter. current holds its value as an integer; the editor writes it from the
// thread that changed the parameter (the audio thread under automation).
struct ActivationCondition
{
    int parameter = -1;
    // Accepted values; an empty list accepts any value that is not 0 (all-mode) or above 0
    // (any-mode).
    std::vector<int> values;
    SharedValue<int> current = 0;

    bool holds(bool anyMode) const;
};

// Dims its target containers while its conditions are not satisfied; dimmed controls stay
// operable.
struct ActivationRule
{
    ActivationRule(std::vector<ActivationCondition> watched, std::vector<int> targetIndices)
        : conditions(std::move(watched)), targets(std::move(targetIndices))
    {
    }

    // All-mode: dims unless every condition holds (never without conditions). Any-mode: dims
    // unless one holds (always without conditions).
    bool dimsTargets() const;
    // When changed: dims or undims every target that has a container, then clears changed.
    void applyTo(const ContainerMap& containers);

    std::vector<ActivationCondition> conditions;
    std::vector<int> targets;
    bool anyMode = false;
    // Set after a watched value was written; cleared before it is applied, so a change that
    // arrives meanwhile is applied at the next tick.
    SharedValue<bool> changed = false;
};

// Shows one group of containers and hides the others, chosen by a parameter's integer value.
struct VisibilitySwitch
{
    // When changed: hides every group, then shows the group at current (none when outside the
    // groups), then clears changed.
    void applyTo(const ContainerMap& containers);

    int parameter = -1;
    std::vector<std::vector<int>> groups;
    SharedValue<bool> changed = false;
    SharedValue<int> current = 0;
};
