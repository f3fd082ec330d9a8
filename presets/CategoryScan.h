#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <vector>

// Reads the categories of the preset files in a fixed list that are not known yet, one after
// the other, on a task of its own. It touches nothing but that list and its mailbox of results: the message thread
// takes the results and hands them to the presets that still exist.
class CategoryScan
{
public:
    struct Item
    {
        std::uint64_t presetSerialNumber;
        // The file to read; empty for a preset without one.
        juce::String path;
        // Factory presets, and presets whose file's categories were known when they were made,
        // keep the categories they were created with.
        bool keepsCategories;
    };

    struct Result
    {
        std::uint64_t presetSerialNumber;
        std::vector<juce::String> categories;
    };

    // resultReady is called on the scan's task after every result.
    CategoryScan(std::vector<Item> presets, std::function<void()> resultReady);
    // Stops after the current preset, and waits for that.
    ~CategoryScan();

    // Separate from construction, so that the owner holds the scan before its first result
    // can arrive (results may be taken on another thread than the one that made the scan).
    void start();
    // Stops after the current preset, without waiting for it.
    void cancel();
    void stop();
    bool hasFinished() const;
    // How many presets the task has walked past.
    int getNumVisited() const;

    // Any thread: the results since the last call.
    std::vector<Result> takeResults();

private:
    void run();

    const std::vector<Item> items;
    const std::function<void()> notify;
    std::atomic<bool> keepScanning{true};
    std::atomic<bool> finished{false};
    std::atomic<int> visited{0};
    std::mutex resultsLock;
    std::vector<Result> results;
    std::future<void> task;
};
