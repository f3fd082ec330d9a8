#pragma once

#include "ui/framework/containers/UIContainerDelegate.h"
#include "ui/lookandfeel/IconPath.h"
#include "ui/lookandfeel/UIColours.h"
#include "ui/lookandfeel/UIMetrics.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class Parameter;
class ParameterBase;

// A control of the editor: shows one parameter (sometimes several) under an upper-case title,
// binds itself to the host parameter state, can be dimmed by activation rules, and offers its
// parameter to the control editor on a right click, also one made on a child control.
class UIContainer : public juce::Component
{
public:
    explicit UIContainer(std::string titleText);
    UIContainer(ParameterBase* shownParameter, std::string titleText);
    ~UIContainer() override;

    UIContainer(const UIContainer&) = delete;
    UIContainer& operator=(const UIContainer&) = delete;

    void mouseDown(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    virtual void setParameter(ParameterBase* newParameter);
    // Binds the container to the host parameter state; called once, after the delegate is set.
    virtual void attach(juce::AudioProcessorValueTreeState& state) = 0;
    using juce::Component::setColour;
    virtual void setColour(juce::Colour colour);
    virtual void setDimmed(bool shouldBeDimmed);
    // Every tick of the editor's timer while hasLiveValues is set.
    virtual void update();

    void setTitle(const std::string& text);
    float getTitleHeight() const;
    // Left and right margins are one margin width, top and bottom two; 0 when switched off.
    float getMarginLeft() const;
    float getMarginRight() const;
    float getMarginTop() const;
    float getMarginBottom() const;
    // Inside the margins and below the title, each coordinate truncated; never of negative size.
    juce::Rectangle<int> getContentBounds() const;
    // For the editor's timer: after a change of the dimmed state, the title turns white or
    // dimmed white.
    void refreshTitleColour();
    // Hides the title and lets the body use the whole height (a control inside a group or a
    // section's title bar).
    void hideTitle();

    const UIMetrics& metrics() const noexcept { return UIMetrics::of(*this); }

    // Not owned; set by the editor after construction.
    UIContainerDelegate* delegate = nullptr;
    // Connector ticks at the left and right edge.
    std::vector<bool> connectors{false, false};
    bool hasLiveValues = false;
    // Not owned.
    ParameterBase* parameter = nullptr;
    bool dimmed = false;
    bool followsLiveValue = true;
    juce::Colour accentColour = UIColours::accent;
    float titleHeight = 24.0f;
    bool showTitle = true;
    std::unique_ptr<juce::Label> titleLabel;
    // The slider kinds' binding to their host parameter.
    std::unique_ptr<juce::SliderParameterAttachment> attachment;
    // Upper case.
    std::string title;
    std::unique_ptr<IconPath> iconPath;
    juce::Path iconPathCache;
    bool marginLeft = true;
    bool marginRight = true;
    bool marginTop = true;
    bool marginBottom = true;
    // Asks the editor's timer to recolour the title.
    bool titleDirty = false;

protected:
    // Asks the delegate to open the control editor with the entries that have a parameter to
    // edit; without a delegate or such an entry nothing opens.
    void offerToControlEditor(std::vector<ControlEditorEntry> entries) const;
    // The same with one entry per parameter, in order, each titled after its identifier; null
    // parameters are left out.
    void offerParametersToControlEditor(std::initializer_list<Parameter*> parameters) const;

private:
    class NestedPressForwarder;
    std::unique_ptr<NestedPressForwarder> nestedPresses;
};
