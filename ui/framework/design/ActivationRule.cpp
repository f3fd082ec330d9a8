/*
 * Evaluates activation rules and visibility switches against values the editor writes from any
 * thread, and applies them to containers looked up by parameter index. Each applyTo first consumes
 * its changed flag, so it does work only after a write. Indices that have no container are
 * skipped.
 */
#include "ui/framework/design/ActivationRule.h"

#include "ui/framework/containers/UIContainer.h"

#include <algorithm>

namespace
{
UIContainer* containerAt(const ContainerMap& containers, int index)
{
    const auto found = containers.find(index);
    return found != containers.end() ? found->second : nullptr;
}
} // namespace

bool ActivationCondition::holds(bool anyMode) const
{
    // The shared value is read once, so every comparison below sees the same value.
    const int value = current;
    if (!values.empty())
        return std::find(values.begin(), values.end(), value) != values.end();
    // Without a list, any-mode needs a positive value and all-mode any nonzero one, so a value of
    // -1 holds only in all-mode.
    return anyMode ? value > 0 : value != 0;
}

bool ActivationRule::dimsTargets() const
{
    const auto holds = [this](const ActivationCondition& condition) { return condition.holds(anyMode); };
    if (anyMode)
        return std::none_of(conditions.begin(), conditions.end(), holds);
    return !std::all_of(conditions.begin(), conditions.end(), holds);
}

void ActivationRule::applyTo(const ContainerMap& containers)
{
    if (!changed.exchange(false))
        return;
    const bool dimmed = dimsTargets();
    for (const int target : targets)
        if (auto* container = containerAt(containers, target))
            container->setDimmed(dimmed);
}

void VisibilitySwitch::applyTo(const ContainerMap& containers)
{
    if (!changed.exchange(false))
        return;
    // Every group is hidden first, so a container listed in several groups ends up visible if the
    // chosen group contains it.
    for (const auto& group : groups)
        for (const int index : group)
            if (auto* container = containerAt(containers, index))
                container->setVisible(false);
    const int shown = current;
    // A negative value, or one at or beyond the number of groups, leaves every group hidden.
    if (shown >= 0 && static_cast<std::size_t>(shown) < groups.size())
        for (const int index : groups[static_cast<std::size_t>(shown)])
            if (auto* container = containerAt(containers, index))
                container->setVisible(true);
}
