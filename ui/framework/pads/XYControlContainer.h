#pragma once

#include "ui/framework/containers/HostValueContainer.h"
#include "ui/framework/pads/XYControlView.h"

#include <memory>
#include <string>

class Parameter;

// The container of a pad, whatever its view: binds both parameters to the host parameter
// state, forwards host changes to the pad and offers both parameters to the control editor on
// a right click. A pad whose design left out a parameter shows an empty frame, edits nothing
// and reports hasBothParameters() false.
class XYControlContainerBase : public HostValueContainer
{
public:
    // Slots 0 and 1 listen to X and Y; a pad with a further parameter asks for more slots.
    XYControlContainerBase(std::unique_ptr<XYControlView> padView, ParameterBase* xParameter,
                           Parameter* yParameter, std::string titleText, std::size_t slotCount = 2);
    ~XYControlContainerBase() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setColour(juce::Colour colour) override;
    void setDimmed(bool shouldBeDimmed) override;
    void update() override;

    bool hasBothParameters() const noexcept;
    XYControlView& getPad() noexcept { return *pad; }

protected:
    void showHostValue(std::size_t slot, float value) override;
    // The axis writes through the slot's connection, whose listener reports its host values.
    void bind(std::size_t slot, XYAxis& axis, juce::AudioProcessorValueTreeState& state);

private:
    std::unique_ptr<XYControlView> pad;
};

// A pad container over the view type V (an XYControlView).
template <typename V>
class XYControlContainer : public XYControlContainerBase
{
public:
    XYControlContainer(ParameterBase* xParameter, Parameter* yParameter, std::string titleText,
                       std::size_t slotCount = 2)
        : XYControlContainerBase(std::make_unique<V>(), xParameter, yParameter, std::move(titleText), slotCount),
          view(static_cast<V*>(&getPad()))
    {
    }

    // Owned by the base.
    V* const view;
};
