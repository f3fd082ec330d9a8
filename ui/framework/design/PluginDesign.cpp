/*
 * Default answers for a product design plus the placement steps the editor drives.
 * createComponents fills pages and controls from the subclass and rebuilds the header;
 * placeContainer then routes each container to sections and copies section colours into controls;
 * applySectionColours runs once all are placed. By default there are no rules, switches, images,
 * logo or categories, and 60 refreshes per second.
 */
#include "ui/framework/design/PluginDesign.h"

#include "ui/framework/layout/Page.h"
#include "ui/framework/layout/Section.h"

#include <algorithm>

PluginDesign::~PluginDesign() = default;

std::vector<ActivationRule*> PluginDesign::getActivationRules()
{
    return {};
}

std::vector<VisibilitySwitch*> PluginDesign::getVisibilitySwitches()
{
    return {};
}

juce::Colour PluginDesign::colourForName(const std::string& name) const
{
    // Only the exact name "None" has a colour of its own; every other name shares one.
    return name == "None" ? juce::Colour(0xff1d1d1d) : juce::Colour(0xffeee2df);
}

int PluginDesign::getRefreshRate() const
{
    return 60;
}

juce::Image PluginDesign::getHeaderImage()
{
    return {};
}

juce::Image PluginDesign::getAboutImage()
{
    return {};
}

const juce::XmlElement* PluginDesign::getLogoSvg()
{
    return nullptr;
}

std::vector<juce::String> PluginDesign::getPresetCategories()
{
    return {};
}

bool PluginDesign::showsPackInfo()
{
    return false;
}

void PluginDesign::createComponents(std::string productCode, const HeaderFactory& makeHeader)
{
    pages = getPages();
    // Replaced on each call, so colours written by earlier placements are lost if this runs again.
    controls = getControlDescriptions();

    HeaderContents contents;
    contents.showsPackInfo = showsPackInfo();
    contents.presetCategories = getPresetCategories();
    contents.aboutImage = getAboutImage();
    contents.headerImage = getHeaderImage();
    contents.logoSvg = getLogoSvg();
    contents.productCode = std::move(productCode);

    // Reset first, so the old header is gone even without a factory, and then stays null.
    header.reset();
    if (makeHeader)
        header = makeHeader(contents);
}

bool PluginDesign::placeContainer(int index, UIContainer* container)
{
    bool placed = false;
    // The break only leaves the entry loop: each page can take the container once, so several
    // pages listing the index all get it.
    for (auto* page : pages)
    {
        for (const auto& entry : page->entries)
        {
            auto* section = entry.section;
            if (section == nullptr)
                continue;
            const auto keys = section->getControlKeys();
            if (std::find(keys.begin(), keys.end(), index) == keys.end())
                continue;

            section->addContainer(index, container);
            // operator[] creates a default description for an index or extra that has none; a
            // later page's section overwrites the colour of an earlier one.
            auto& description = controls[index];
            description.colour = section->colour;
            for (const int extra : description.extraParameters)
                controls[extra].colour = section->colour;
            placed = true;
            break;
        }
    }
    return placed;
}

void PluginDesign::applySectionColours()
{
    // Runs in the page and entry order that getSections collects.
    for (auto* section : getSections())
        section->applyColours();
}

std::vector<Section*> PluginDesign::getSections() const
{
    std::vector<Section*> sections;
    for (const auto* page : pages)
        for (const auto& entry : page->entries)
            if (entry.section != nullptr)
                sections.push_back(entry.section);
    return sections;
}
