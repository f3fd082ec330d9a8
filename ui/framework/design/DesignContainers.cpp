#include "ui/framework/design/DesignContainers.h"

#include "ui/framework/design/ContainerBuilder.h"
#include "ui/framework/design/PluginDesign.h"

namespace
{
ParameterBase* entryAt(const std::vector<ParameterBase*>& parametersByIndex, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < parametersByIndex.size()
               ? parametersByIndex[static_cast<std::size_t>(index)]
               : nullptr;
}
} // namespace

DesignContainers::DesignContainers(const std::map<int, ControlDescription>& descriptions,
                                   const std::vector<ParameterBase*>& parametersByIndex, ContainerBuilder& builder)
{
    for (const auto& [index, description] : descriptions)
    {
        if (description.kind < 0 && description.container == nullptr)
            continue;
        std::string problem;
        if (auto container = buildOne(index, description, parametersByIndex, builder, problem))
            containers[index] = std::move(container);
        else
            unbuilt.push_back({index, problem});
    }
}

std::unique_ptr<UIContainer> DesignContainers::buildOne(int index, const ControlDescription& description,
                                                        const std::vector<ParameterBase*>& parametersByIndex,
                                                        ContainerBuilder& builder, std::string& problem)
{
    auto* parameter = entryAt(parametersByIndex, index);
    if (parameter == nullptr)
    {
        problem = "no such parameter";
        return nullptr;
    }
    std::vector<ParameterBase*> extras;
    for (const int extra : description.extraParameters)
    {
        extras.push_back(entryAt(parametersByIndex, extra));
        if (extras.back() == nullptr)
        {
            problem = "extra parameter " + std::to_string(extra) + " does not exist";
            return nullptr;
        }
    }

    std::unique_ptr<UIContainer> container(description.container);
    if (container != nullptr)
        container->setParameter(parameter);
    else
        container = builder.build(parameter, description.title, description.kind, extras, description.options,
                                  description.values);
    if (container == nullptr)
    {
        problem = "kind " + std::to_string(description.kind) + " builds no container";
        const ContainerArguments arguments{parameter, description.title, extras, {}, {}};
        if (const auto why = ContainerKind::whyNothingIsBuilt(description.kind, arguments); !why.empty())
            problem += ": " + why;
        return nullptr;
    }
    container->connectors = description.connectors;
    return container;
}

void DesignContainers::install(PluginDesign& design, UIContainerDelegate* delegate,
                               juce::AudioProcessorValueTreeState& state)
{
    for (auto& [index, container] : containers)
    {
        container->delegate = delegate;
        container->attach(state);
        design.placeContainer(index, container.get());
    }
    design.applySectionColours();
}

ContainerMap DesignContainers::map() const
{
    ContainerMap view;
    for (const auto& [index, container] : containers)
        view[index] = container.get();
    return view;
}
