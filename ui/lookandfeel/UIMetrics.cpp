/*
 * Turns one editor's height into line, margin and font sizes. writeFirstLayout fixes the units for
 * the initial height, currentHeight scales them after each resize, and of() finds the editor's
 * metrics from any component inside it.
 */
#include "ui/lookandfeel/UIMetrics.h"

#include <algorithm>

namespace
{
// Layout units are defined for an editor 360 pixels high.
constexpr float referenceHeight = 360.0f;
} // namespace

void UIMetrics::writeFirstLayout(float initialHeight, bool hasPageSelector, bool hasBottomBar) noexcept
{
    // At an initial height of 720 the unit is 2: fonts 40, header 70, page selector 50, bottom bar
    // 100. With both bars present, contentFraction is 500 / 720.
    const float unit = initialHeight / referenceHeight;
    baseHeight = initialHeight;
    lineUnits = 1.5f * unit;
    fontUnits = 20.0f * unit;
    marginUnits = 2.2f * unit;
    headerHeight = 35.0f * unit;
    pageSelectorHeight = hasPageSelector ? 25.0f * unit : 0.0f;
    bottomBarHeight = hasBottomBar ? 50.0f * unit : 0.0f;
    contentFraction = (initialHeight - headerHeight - pageSelectorHeight - bottomBarHeight) / initialHeight;
}

float UIMetrics::scaleFactor() const noexcept
{
    return currentHeight / baseHeight * contentFraction;
}

float UIMetrics::lineWidth() const noexcept
{
    return std::max(1.0f, scaled(lineUnits));
}

float UIMetrics::marginWidth() const noexcept
{
    return std::max(1.0f, scaled(marginUnits));
}

float UIMetrics::fontHeight() const noexcept
{
    return (currentHeight / baseHeight) * (contentFraction * fontUnits);
}

const UIMetrics& UIMetrics::of(const juce::Component& component) noexcept
{
    // The nearest enclosing UIMetricsProvider wins.
    for (const auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (const auto* provider = dynamic_cast<const UIMetricsProvider*>(c))
            return provider->getUIMetrics();
    return defaults();
}

const UIMetrics& UIMetrics::defaults() noexcept
{
    static const UIMetrics allOnes;
    return allOnes;
}
