/*
 * Builds the table waveshaper on the shared table body with a narrow right strip (6% of the
 * content width) and bottom strip (5%). After the base layout it lays a symmetry switch over the
 * window's top-left corner.
 */
#include "ui/framework/containers/TableWaveshaperViewContainer.h"

#include "ui/views/TableWaveshaperWindow.h"

#include <algorithm>

TableWaveshaperViewContainer::TableWaveshaperViewContainer(Parameter* mainShown, Parameter* secondShown,
                                                           Parameter* symmetry, std::string titleText)
    : TableViewContainer(mainShown, secondShown, std::move(titleText), std::make_unique<TableWaveshaperWindow>(),
                         {0.06f, 0.05f}),
      symmetrySwitch(std::make_unique<OnOffContainer>(symmetry, "Symm", std::vector<std::string>{"Asym", "Sym"}))
{
    addControl(*symmetrySwitch);
}

void TableWaveshaperViewContainer::resized()
{
    TableViewContainer::resized();
    const auto area = contentArea();
    const float cw = area.getWidth();
    const float ch = area.getHeight();
    // Only the content area's size is used, so the switch is placed from the container's origin
    // rather than the content area's. Its x is derived from the height. For a 500 by 300 content
    // area the switch sits at (12, 15) and is 40 wide and 36 high.
    symmetrySwitch->setBounds(static_cast<int>(0.04f * ch), static_cast<int>(0.05f * ch), static_cast<int>(0.08f * cw),
                              static_cast<int>(0.12f * ch));
}
