#include "ui/framework/design/ContainerBuilder.h"

std::unique_ptr<UIContainer> ContainerBuilder::build(ParameterBase* parameter, std::string title, int kind,
                                                     std::vector<ParameterBase*> extras,
                                                     std::vector<std::string> options, std::vector<float> values)
{
    // A design error (a missing extra) shows no control instead of failing inside the host.
    const auto* entry = ContainerKind::find(kind);
    if (entry == nullptr || entry->make == nullptr || !entry->acceptsExtras(extras.size()))
        return nullptr;

    ContainerArguments arguments{parameter, std::move(title), std::move(extras), std::move(options), std::move(values)};
    // A kind that needs parameters of certain units refuses a description without them.
    if (entry->refusal != nullptr && !entry->refusal(arguments).empty())
        return nullptr;
    return entry->make(arguments);
}
