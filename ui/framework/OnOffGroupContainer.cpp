/*
 * Builds one toggle per parameter, the first parameter also serving as the group's own, or null
 * when the list is empty; optionsOfChild gives toggle i its caption.
 */
#include "OnOffGroupContainer.h"

#include "OnOffContainer.h"
#include "engine/parameters/Parameter.h"

OnOffGroupContainer::OnOffGroupContainer(std::vector<Parameter*> parameters, std::string titleText,
                                         std::vector<std::string> options)
    : OnOffGroupContainerBase(parameters.empty() ? nullptr : parameters.front(), std::move(titleText))
{
    for (std::size_t i = 0; i < parameters.size(); ++i)
        addChild(std::make_unique<OnOffContainer>(parameters[i], "", optionsOfChild(options, i)));
}
