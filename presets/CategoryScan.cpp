#include "CategoryScan.h"

#include "PresetParser.h"
#include "PropertyList.h"

#include <chrono>
#include <thread>

namespace
{
constexpr auto pauseBetweenPresets = std::chrono::milliseconds(4);
}

CategoryScan::CategoryScan(std::vector<Item> presets, std::function<void()> resultReady)
    : items(std::move(presets)), notify(std::move(resultReady))
{
}

void CategoryScan::start()
{
    if (!task.valid())
        task = std::async(std::launch::async, [this] { run(); });
}

CategoryScan::~CategoryScan()
{
    stop();
}

void CategoryScan::stop()
{
    keepScanning = false;
    if (task.valid())
        task.wait();
}

bool CategoryScan::hasFinished() const
{
    return finished;
}

int CategoryScan::getNumVisited() const
{
    return visited;
}

std::vector<CategoryScan::Result> CategoryScan::takeResults()
{
    const std::lock_guard<std::mutex> lock(resultsLock);
    return std::exchange(results, {});
}

void CategoryScan::run()
{
    for (const auto& item : items)
    {
        if (!item.keepsCategories)
        {
            // Read without holding the lock; only the hand-over is guarded.
            const auto document = item.path.isEmpty() ? nullptr : PropertyList::parseFile(juce::File(item.path));
            Result result{item.presetSerialNumber, PresetParser::readCategories(document.get())};
            {
                const std::lock_guard<std::mutex> lock(resultsLock);
                results.push_back(std::move(result));
            }
            if (notify)
                notify();
        }

        ++visited;
        std::this_thread::sleep_for(pauseBetweenPresets);
        if (!keepScanning)
            break;
    }
    finished = true;
}
