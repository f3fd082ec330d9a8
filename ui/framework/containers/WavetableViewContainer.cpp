/*
 * Builds the wavetable on the shared table body, with wider slider strips (11% and 9%) and no
 * further controls.
 */
#include "ui/framework/containers/WavetableViewContainer.h"

#include "ui/views/WavetableWindow.h"

WavetableViewContainer::WavetableViewContainer(Parameter* mainShown, Parameter* secondShown, std::string titleText)
    : TableViewContainer(mainShown, secondShown, std::move(titleText), std::make_unique<WavetableWindow>(),
                         {0.11f, 0.09f})
{
}
