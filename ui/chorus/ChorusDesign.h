#pragma once

#include "ui/framework/design/PluginDesign.h"
#include "ui/framework/layout/Page.h"
#include "ui/framework/layout/Section.h"

#include <memory>

// The chorus's editor: one page with the INPUT, CHORUS and MIX sections holding the fourteen
// controls, the rule that dims the line offset while one delay line plays, and the logo.
class ChorusDesign : public PluginDesign
{
public:
    ChorusDesign();
    ~ChorusDesign() override;

    std::vector<ActivationRule*> getActivationRules() override;
    std::vector<Page*> getPages() override;
    std::map<int, ControlDescription> getControlDescriptions() override;
    const juce::XmlElement* getLogoSvg() override;

    std::unique_ptr<juce::XmlElement> logo;
    std::unique_ptr<Section> inputSection;
    std::unique_ptr<Section> chorusSection;
    std::unique_ptr<Section> mixSection;
    std::unique_ptr<Page> page;
    // Handed out by getActivationRules, after which the editor deletes it; a design whose rules
    // nobody asked for deletes it itself.
    ActivationRule* delayLinesRule = nullptr;
    bool rulesHandedOut = false;
};
