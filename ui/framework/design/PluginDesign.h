#pragma once

#include "ui/framework/design/ActivationRule.h"
#include "ui/framework/design/ControlDescription.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Page;
class Section;

// What the editor's header is made from; gathered by the design.
struct HeaderContents
{
    // Still owned by the design.
    const juce::XmlElement* logoSvg = nullptr;
    juce::Image headerImage;
    juce::Image aboutImage;
    std::vector<juce::String> presetCategories;
    bool showsPackInfo = false;
    std::string productCode;
};

// Makes the header component from the design's contents; supplied by the editor shell.
using HeaderFactory = std::function<std::unique_ptr<juce::Component>(const HeaderContents&)>;

// A product's description of its editor: size and scale limits, pages and sections, one control
// description per parameter index, activation rules and visibility switches, and the pictures
// the header shows.
class PluginDesign
{
public:
    PluginDesign() = default;
    virtual ~PluginDesign();

    PluginDesign(const PluginDesign&) = delete;
    PluginDesign& operator=(const PluginDesign&) = delete;

    // The design makes its rules; whoever asks for them (the editor) deletes them.
    virtual std::vector<ActivationRule*> getActivationRules();
    // Like the rules, deleted by whoever asks for them.
    virtual std::vector<VisibilitySwitch*> getVisibilitySwitches();
    // The colour of a choice entry that has none of its own.
    virtual juce::Colour colourForName(const std::string& name) const;
    // Editor refreshes per second; below 1 the editor does not refresh.
    virtual int getRefreshRate() const;
    virtual std::vector<Page*> getPages() = 0;
    // Built anew on each call; keyed by parameter index.
    virtual std::map<int, ControlDescription> getControlDescriptions() = 0;
    // The header's logo when there is no logo SVG.
    virtual juce::Image getHeaderImage();
    virtual juce::Image getAboutImage();
    // Still owned by the design; null when there is none.
    virtual const juce::XmlElement* getLogoSvg();
    virtual std::vector<juce::String> getPresetCategories();
    virtual bool showsPackInfo();

    // Once, before any container exists: pages, control descriptions and a new header (the
    // previous one is deleted). Without a factory there is no header.
    void createComponents(std::string productCode, const HeaderFactory& makeHeader = {});

    // Hands the container of a parameter index to the first section on each page that lists the
    // index, and records that section's colour in the descriptions of the index and of its
    // extra parameters. Answers whether any section took it.
    bool placeContainer(int index, UIContainer* container);
    // Every section of every page colours its containers; once, after all are placed.
    void applySectionColours();
    // The sections of every page, in page and entry order.
    std::vector<Section*> getSections() const;

    // Not owned: the subclass that made the pages deletes them.
    std::vector<Page*> pages;
    std::map<int, ControlDescription> controls;
    std::unique_ptr<juce::Component> header;
    // The editor's base size in pixels and its size limits as multiples of it.
    int width = 0;
    int height = 0;
    float minScale = 1.0f;
    float maxScale = 1.0f;
};
