#pragma once

#include "ui/framework/containers/HostParameterConnection.h"
#include "ui/framework/containers/UIContainer.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

// A container that shows host parameters it listens to. The listeners may run on any thread (the
// audio thread under automation): they only store the latest value and mark it pending, and the
// next update (the editor's timer) hands each pending value to showHostValue. The listeners are
// this base's own members and touch nothing else, so no code of a derived class ever runs on
// another thread, and they are removed before the base's state goes.
class HostValueContainer : public UIContainer
{
public:
    ~HostValueContainer() override;

    // Shows the values that arrived since the last tick.
    void update() override;

protected:
    // One listener slot per host parameter the container shows.
    HostValueContainer(ParameterBase* shownParameter, std::string titleText, std::size_t slotCount = 1);

    // Registers the slot's listener for the identifier; the current value shows at the next
    // tick. False, registering nothing, when the identifier names no host parameter.
    bool listen(std::size_t slot, juce::AudioProcessorValueTreeState& state, const juce::String& identifier);
    // The slot's tie to its host parameter, through which user actions write.
    HostParameterConnection& connection(std::size_t slot);
    // On the message thread, at a tick after the slot's parameter changed.
    virtual void showHostValue(std::size_t slot, float value) = 0;

private:
    class Slot;
    std::vector<std::unique_ptr<Slot>> slots;
};
