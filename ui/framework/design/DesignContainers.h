#pragma once

#include "ui/framework/containers/UIContainer.h"
#include "ui/framework/design/ActivationRule.h"
#include "ui/framework/design/ControlDescription.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class ContainerBuilder;
class Parameter;
class ParameterBase;
class PluginDesign;
class UIContainerDelegate;

// A described control that gives no container, and why.
struct UnbuiltControl
{
    int index = -1;
    std::string reason;
};

// The containers a design describes, one per described parameter index: the one path from
// control descriptions to placed controls, walked by the editor and by the tests alike.
class DesignContainers
{
public:
    // Looks each description's parameter and extra parameters up by index, skips descriptions
    // of a kind below 0 that bring no container of their own, gives a ready-made container its
    // parameter (and takes it over) and has the builder make the others; each container gets
    // its description's connector flags. A dropdown described without options lists its
    // parameter's choice names. What cannot be built is listed in unbuilt.
    DesignContainers(const std::map<int, ControlDescription>& descriptions,
                     const std::vector<ParameterBase*>& parametersByIndex, ContainerBuilder& builder);

    // Once: every container gets the delegate and is bound to the host parameter state, then
    // goes to the sections that list its index, which colour it. Last, a dropdown whose choices
    // link to other parameters colours each item like the control of the parameter it names.
    void install(PluginDesign& design, UIContainerDelegate* delegate, juce::AudioProcessorValueTreeState& state);

    // The containers without ownership, for rules, switches and the editor's timer.
    ContainerMap map() const;

    std::map<int, std::unique_ptr<UIContainer>> containers;
    std::vector<UnbuiltControl> unbuilt;

private:
    std::unique_ptr<UIContainer> buildOne(int index, const ControlDescription& description, ContainerBuilder& builder,
                                          std::string& problem);
    // One colour per link of the choice list: the colour of the linked parameter's control, or
    // the design's colour for a name that is no parameter.
    std::vector<juce::Colour> linkColours(const Parameter& choices, const PluginDesign& design) const;
    void colourLinkedDropdowns(const PluginDesign& design);

    const std::vector<ParameterBase*> parametersByIndex;
    // Indices of the dropdowns whose parameter's choices link to other parameters.
    std::vector<int> linkedDropdowns;
};
