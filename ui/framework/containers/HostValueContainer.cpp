#include "ui/framework/containers/HostValueContainer.h"

class HostValueContainer::Slot : public juce::AudioProcessorValueTreeState::Listener
{
public:
    void parameterChanged(const juce::String&, float newValue) override
    {
        value = newValue;
        pending = true;
    }

    std::atomic<float> value{0.0f};
    std::atomic<bool> pending{false};
    HostParameterConnection connection{*this};
};

HostValueContainer::HostValueContainer(ParameterBase* shownParameter, std::string titleText, std::size_t slotCount)
    : UIContainer(shownParameter, std::move(titleText))
{
    for (std::size_t i = 0; i < slotCount; ++i)
        slots.push_back(std::make_unique<Slot>());
    // The editor calls update on every tick.
    hasLiveValues = true;
}

// Each connection removes its listener; the parameter state waits for a call in progress, so
// no call outlives this.
HostValueContainer::~HostValueContainer() = default;

bool HostValueContainer::listen(std::size_t slot, juce::AudioProcessorValueTreeState& state,
                                const juce::String& identifier)
{
    return slots.at(slot)->connection.connect(state, identifier);
}

HostParameterConnection& HostValueContainer::connection(std::size_t slot)
{
    return slots.at(slot)->connection;
}

void HostValueContainer::update()
{
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i]->pending.exchange(false))
            showHostValue(i, slots[i]->value);
}
