/*
 * Scans on one std::async task: run walks the items in order, reads categories for each item that
 * does not keep its own (none when it has no path), appends the result under resultsLock and calls
 * notify, while takeResults swaps the mailbox out under the same lock. cancel clears keepScanning,
 * which run checks after each item; stop and the destructor also wait, so run never outlives the
 * object.
 */
#include "CategoryScan.h"

#include "PresetCategoryCache.h"

CategoryScan::CategoryScan(std::vector<Item> presets, std::function<void()> resultReady)
    : items(std::move(presets)), notify(std::move(resultReady))
{
}

void CategoryScan::start()
{
    // Launches at most once: the future stays valid after the task ends, as wait leaves it valid.
    if (!task.valid())
        task = std::async(std::launch::async, [this] { run(); });
}

CategoryScan::~CategoryScan()
{
    stop();
}

void CategoryScan::cancel()
{
    keepScanning = false;
}

void CategoryScan::stop()
{
    cancel();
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
            Result result{item.presetSerialNumber,
                          item.path.isEmpty() ? std::vector<juce::String>{}
                                              : PresetCategoryCache::shared().read(juce::File(item.path))};
            {
                const std::lock_guard<std::mutex> lock(resultsLock);
                results.push_back(std::move(result));
            }
            if (notify)
                notify();
        }

        ++visited;
        if (!keepScanning)
            break;
    }
    finished = true;
}
