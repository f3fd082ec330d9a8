#pragma once

#include "ui/framework/containers/ControlEditorEntry.h"

#include <vector>

// How a container asks the editor to open the control editor for the parameters under the mouse.
class UIContainerDelegate
{
public:
    virtual ~UIContainerDelegate() = default;
    virtual void showControlEditor(std::vector<ControlEditorEntry> entries) = 0;
};
