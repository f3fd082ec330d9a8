#pragma once

#include "ui/framework/containers/OnOffGroupContainerBase.h"

#include <string>
#include <vector>

class Parameter;

// One toggle per parameter.
class OnOffGroupContainer : public OnOffGroupContainerBase
{
public:
    // Option i captions toggle i.
    OnOffGroupContainer(std::vector<Parameter*> parameters, std::string titleText, std::vector<std::string> options);
};
