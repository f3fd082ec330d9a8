/*
 * Builds the chorus editor from its design and container builder and adjusts three controls. It
 * then attaches the helpers that follow parameters: the oscilloscope feed and the filter shape
 * only when the design has the matching container, and the depth link always. The destructor
 * releases them in the reverse order.
 */
#include "editor/ChorusEditor.h"

#include "engine/parameters/ChorusParameterList.h"
#include "ui/chorus/ChorusDesign.h"
#include "ui/framework/containers/OnOffContainer.h"
#include "ui/framework/containers/RadioContainer.h"
#include "ui/framework/containers/SliderContainer.h"
#include "ui/framework/pads/FilterContainer.h"

ChorusEditor::ChorusEditor(PluginProcessor& chorusProcessor)
    : Editor(chorusProcessor, std::make_unique<ChorusDesign>(), std::make_unique<ContainerBuilder>())
{
    // Each adjustment applies only when the container has the expected type. A changed flag needs
    // resized or repaint to take effect.
    touchUpControls();
    oscilloscope = dynamic_cast<MultiOscilloscopeContainer*>(containerAt(ChorusParameter::oscilloscope));
    if (oscilloscope != nullptr)
        oscilloscopeFeed = std::make_unique<ChorusOscilloscopeFeed>(*oscilloscope, processor);
    if (auto* filter = dynamic_cast<FilterContainer*>(containerAt(ChorusParameter::inputFilterFrequency)))
        filterShape = std::make_unique<ChorusFilterShape>(processor, *filter->view);
    depthLink = std::make_unique<ChorusDepthLink>(processor);
}

ChorusEditor::~ChorusEditor()
{
    // Released in the reverse order of creation.
    depthLink.reset();
    filterShape.reset();
    oscilloscopeFeed.reset();
}

void ChorusEditor::touchUpControls()
{
    if (auto* filterType = dynamic_cast<RadioContainer*>(containerAt(ChorusParameter::inputFilterType)))
    {
        filterType->buttonLookAndFeel.drawSymbol = true;
        filterType->repaint();
    }
    if (auto* dryWet = dynamic_cast<SliderContainer*>(containerAt(ChorusParameter::dryWet)))
    {
        dryWet->narrow = true;
        dryWet->resized();
    }
    if (auto* link = dynamic_cast<OnOffContainer*>(containerAt(ChorusParameter::equalDepths)))
    {
        link->compact = true;
        link->resized();
    }
}
