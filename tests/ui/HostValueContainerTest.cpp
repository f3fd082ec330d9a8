#include "UITestSupport.h"
#include "engine/parameters/ChorusParameterList.h"
#include "engine/parameters/Parameter.h"
#include "ui/framework/containers/BitFlagsContainer.h"
#include "ui/framework/containers/OnOffContainer.h"
#include "ui/framework/containers/RadioContainer.h"
#include "ui/framework/pads/FilterContainer.h"
#include "ui/framework/pads/XYControlContainer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace
{
using namespace ui_test;
namespace cp = ChorusParameter;

// The parameters the containers below show.
const std::vector<int> shownIndices{cp::equalDepths, cp::delayLineCount, cp::inputFilterType,
                                    cp::inputFilterFrequency, cp::inputFilterResonance};

// One container of every class that listens to host parameters, bound to the processor.
std::vector<std::unique_ptr<UIContainer>> makeListeningContainers(ChorusProcessor& processor)
{
    const auto asParameter = [&processor](int index) { return dynamic_cast<Parameter*>(entryAt(processor, index)); };
    std::vector<std::unique_ptr<UIContainer>> containers;
    containers.push_back(std::make_unique<OnOffContainer>(entryAt(processor, cp::equalDepths), "Link",
                                                          std::vector<std::string>{"=", "="}));
    containers.push_back(std::make_unique<BitFlagsContainer>(entryAt(processor, cp::delayLineCount), "Bit",
                                                             std::vector<std::string>{"1"}, 1));
    containers.push_back(std::make_unique<RadioContainer>(entryAt(processor, cp::inputFilterType), "Type",
                                                          std::vector<std::string>{"lowshelf", "hipass"}));
    containers.push_back(std::make_unique<FilterContainer>(asParameter(cp::inputFilterFrequency),
                                                           asParameter(cp::inputFilterResonance), "Filter"));
    containers.push_back(std::make_unique<XYControlContainer<XYControlView>>(
        asParameter(cp::inputFilterFrequency), asParameter(cp::inputFilterResonance), "Pad"));
    for (auto& container : containers)
        container->attach(processor.parameters);
    return containers;
}

// Host automation calls the containers' listeners on a thread of its own while the editor
// closes: no call may reach a container that is partly destroyed. Meant for the thread
// sanitizer, which reports any such call.
TEST(HostValueContainerThreadsTest, ContainersDestroyedWhileTheHostMovesTheirParameters)
{
    ChorusProcessor processor;
    std::vector<juce::RangedAudioParameter*> moved;
    for (const int index : shownIndices)
        moved.push_back(&hostParameterAt(processor, index));

    std::atomic<bool> stop{false};
    std::atomic<int> sweeps{0};
    std::thread host([&] {
        for (bool high = true; !stop; high = !high)
        {
            for (auto* parameter : moved)
                parameter->setValueNotifyingHost(high ? 1.0f : 0.0f);
            ++sweeps;
        }
    });

    for (int round = 0; round < 200; ++round)
    {
        auto containers = makeListeningContainers(processor);
        // The host is moving the parameters while these go.
        const int seen = sweeps;
        const bool swept = pumpUntil([&] { return sweeps != seen; });
        containers.clear();
        if (!swept)
            break;
    }
    stop = true;
    host.join();

    // Containers made afterwards still follow the host at the next tick.
    automate(processor, cp::equalDepths, 1.0f);
    automate(processor, cp::inputFilterType, 1.0f);
    auto containers = makeListeningContainers(processor);
    for (auto& container : containers)
        container->update();
    EXPECT_TRUE(static_cast<OnOffContainer&>(*containers[0]).button->getToggleState());
    EXPECT_TRUE(static_cast<RadioContainer&>(*containers[2]).buttons[1]->getToggleState());
}
} // namespace
