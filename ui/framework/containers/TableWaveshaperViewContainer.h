#pragma once

#include "ui/framework/containers/OnOffContainer.h"
#include "ui/framework/containers/TableViewContainer.h"

#include <memory>
#include <string>

// A shaping table drawn as one curve (2D, over a grid) or as a stack of curves (3D), with the
// table position and a second parameter on sliders and a symmetry switch over the window.
class TableWaveshaperViewContainer : public TableViewContainer
{
public:
    TableWaveshaperViewContainer(Parameter* mainShown, Parameter* secondShown, Parameter* symmetry,
                                 std::string titleText);

    void resized() override;

    std::unique_ptr<OnOffContainer> symmetrySwitch;
};
