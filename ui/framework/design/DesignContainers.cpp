/*
 * Turns a design's control descriptions into owned containers, one per parameter index, and later
 * wires them into the design. The constructor walks the descriptions in index order through
 * buildOne, which looks up the parameter and its extras, picks dropdown options, then either
 * adopts the description's own container or asks the builder; failures go to unbuilt with a
 * reason. install runs afterwards: it sets the delegate, attaches state, places each container,
 * applies section colours, and only then colours linked dropdowns from the colours that placement
 * wrote into the design's descriptions.
 */
#include "ui/framework/design/DesignContainers.h"

#include "engine/parameters/Parameter.h"
#include "ui/framework/containers/DropdownListContainer.h"
#include "ui/framework/design/ContainerBuilder.h"
#include "ui/framework/design/ContainerKind.h"
#include "ui/framework/design/PluginDesign.h"

#include <algorithm>

namespace
{
// A negative index, one at or past the end, and a null entry all give null, so callers handle them
// as one case.
ParameterBase* entryAt(const std::vector<ParameterBase*>& parametersByIndex, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < parametersByIndex.size()
               ? parametersByIndex[static_cast<std::size_t>(index)]
               : nullptr;
}
} // namespace

DesignContainers::DesignContainers(const std::map<int, ControlDescription>& descriptions,
                                   const std::vector<ParameterBase*>& entriesByIndex, ContainerBuilder& builder)
    : parametersByIndex(entriesByIndex)
{
    for (const auto& [index, description] : descriptions)
    {
        // A negative kind means no control, unless the description brings its own container, which
        // is still adopted.
        if (description.kind < 0 && description.container == nullptr)
            continue;
        std::string problem;
        // A failure only records its reason, so one bad description does not stop the rest.
        if (auto container = buildOne(index, description, builder, problem))
            containers[index] = std::move(container);
        else
            unbuilt.push_back({index, problem});
    }
}

std::unique_ptr<UIContainer> DesignContainers::buildOne(int index, const ControlDescription& description,
                                                        ContainerBuilder& builder, std::string& problem)
{
    auto* parameter = entryAt(parametersByIndex, index);
    // Checked before the extras, so a missing main parameter is the reason reported even when
    // extras are missing too.
    if (parameter == nullptr)
    {
        problem = "no such parameter";
        return nullptr;
    }
    std::vector<ParameterBase*> extras;
    // Stops at the first missing extra: extras {5, 99} with ten parameters report "extra parameter
    // 99 does not exist".
    for (const int extra : description.extraParameters)
    {
        extras.push_back(entryAt(parametersByIndex, extra));
        if (extras.back() == nullptr)
        {
            problem = "extra parameter " + std::to_string(extra) + " does not exist";
            return nullptr;
        }
    }

    // Options given in the description win; a dropdown of a Parameter gets its choice names only
    // when the list is empty.
    auto options = description.options;
    if (auto* choices = dynamic_cast<Parameter*>(parameter);
        choices != nullptr && description.kind == ContainerKind::dropdownList && options.empty())
    {
        options = choices->choiceNames;
        // Recorded before the container exists, so a dropdown that then fails to build can still
        // be listed here.
        if (choices->links != nullptr)
            linkedDropdowns.push_back(index);
    }

    // A ready-made container only gets its parameter; the kind, title, extras, options and values
    // are not applied to it.
    std::unique_ptr<UIContainer> container(description.container);
    if (container != nullptr)
        container->setParameter(parameter);
    else
        container = builder.build(parameter, description.title, description.kind, extras, options, description.values);
    if (container == nullptr)
    {
        problem = "kind " + std::to_string(description.kind) + " builds no container";
        const ContainerArguments arguments{parameter, description.title, extras, {}, {}};
        // The reason is appended only when whyNothingIsBuilt gives a non-empty one.
        if (const auto why = ContainerKind::whyNothingIsBuilt(description.kind, arguments); !why.empty())
            problem += ": " + why;
        return nullptr;
    }
    // Both adopted and built containers take the description's connector flags.
    container->connectors = description.connectors;
    return container;
}

void DesignContainers::install(PluginDesign& design, UIContainerDelegate* delegate,
                               juce::AudioProcessorValueTreeState& state)
{
    // The result of placeContainer is not checked, so a container that no section lists is still
    // attached and kept.
    for (auto& [index, container] : containers)
    {
        container->delegate = delegate;
        container->attach(state);
        design.placeContainer(index, container.get());
    }
    design.applySectionColours();
    // After the sections: the links name controls whose colours the sections have just given.
    colourLinkedDropdowns(design);
}

void DesignContainers::colourLinkedDropdowns(const PluginDesign& design)
{
    for (const int index : linkedDropdowns)
    {
        const auto found = containers.find(index);
        // Skips a listed dropdown that failed to build.
        if (found == containers.end())
            continue;
        // A ready-made container of another type is skipped by the cast.
        auto* dropdown = dynamic_cast<DropdownListContainer*>(found->second.get());
        auto* choices = dynamic_cast<Parameter*>(entryAt(parametersByIndex, index));
        if (dropdown != nullptr && choices != nullptr)
            dropdown->useColoursForItems(linkColours(*choices, design));
    }
}

std::vector<juce::Colour> DesignContainers::linkColours(const Parameter& choices, const PluginDesign& design) const
{
    std::vector<juce::Colour> colours;
    // Only reached for indices whose links were non-null when recorded; colours come out in link
    // order.
    for (const auto& link : *choices.links)
    {
        const auto named = [&link](const ParameterBase* entry) { return entry != nullptr && entry->id == link.id; };
        // Linear search by id; the first parameter with that id wins.
        const auto linked = std::find_if(parametersByIndex.begin(), parametersByIndex.end(), named);
        if (linked == parametersByIndex.end())
        {
            colours.push_back(design.colourForName(link.id));
            continue;
        }
        // A parameter without a description has a default one.
        const auto description = design.controls.find(static_cast<int>(linked - parametersByIndex.begin()));
        colours.push_back(description != design.controls.end() ? description->second.colour
                                                                : ControlDescription().colour);
    }
    return colours;
}

ContainerMap DesignContainers::map() const
{
    // These pointers stay valid only while this object keeps the containers.
    ContainerMap view;
    for (const auto& [index, container] : containers)
        view[index] = container.get();
    return view;
}
