#pragma once

#include "ui/framework/design/ActivationRule.h"
#include "ui/framework/design/SectionLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class LEDContainer;
class OnOffContainer;
class UIContainer;

// A titled, coloured group of containers laid out in weighted columns of cells. The section
// colours its containers and paints a gradient of its colour behind them.
class Section : public juce::Component
{
public:
    Section(std::vector<SectionColumn> sectionColumns, std::string titleText, juce::Colour sectionColour);
    ~Section() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    // The title-bar keys first, then every cell's key followed by its alternatives.
    std::vector<int> getControlKeys() const;
    // Takes a container for one of its keys; the editor keeps ownership.
    void addContainer(int key, UIContainer* container);
    // Gives every container the section colour and hides the alternatives; once, after all
    // containers are placed.
    void applyColours();
    void layoutTitle();
    void layoutCells();

    juce::Colour colour;
    // Dims containers of this section; applied by the editor with the design's rules.
    std::unique_ptr<ActivationRule> rule;
    // Upper case.
    std::string title;
    std::vector<SectionColumn> columns;
    std::unique_ptr<juce::Label> titleLabel;
    // The area inside the margins.
    juce::Rectangle<int> content;
    float titleHeight = 0.0f;
    // Not owned.
    std::map<int, UIContainer*> containers;
    bool noTitle = false;
    bool drawBackground = true;
    // Parameter indices whose containers sit in the title bar instead of a cell.
    int toggleKey = -1;
    int ledKey = -1;
    // The title-bar power switch; not owned.
    OnOffContainer* toggle = nullptr;
    bool hasToggle = false;
    // The title-bar lamp, flashing on each trigger; not owned.
    LEDContainer* led = nullptr;

private:
    UIContainer* containerFor(int key) const;
    // Title hidden and the body laid out over the whole container (the title-bar controls).
    static void moveToTitleBar(UIContainer& container);
    void forEachPlacedContainer(const std::function<void(UIContainer&, bool isAlternative)>& visit) const;
};
