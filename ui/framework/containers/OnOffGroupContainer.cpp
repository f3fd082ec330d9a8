/*
 * Makes one toggle child per parameter, each without title or margins. A child is captioned by the
 * option at its index, or keeps the toggle's defaults when the options run out; an empty list
 * gives no toggles.
 */
#include "ui/framework/containers/OnOffGroupContainer.h"

#include "engine/parameters/Parameter.h"
#include "ui/framework/containers/OnOffContainer.h"

OnOffGroupContainer::OnOffGroupContainer(std::vector<Parameter*> parameters, std::string titleText,
                                         std::vector<std::string> options)
    : OnOffGroupContainerBase(parameters.empty() ? nullptr : parameters.front(), std::move(titleText))
{
    for (std::size_t i = 0; i < parameters.size(); ++i)
        addChild(std::make_unique<OnOffContainer>(parameters[i], "", optionsOfChild(options, i)));
}
