// Texts from outside the process, crafted to be expensive for a general XML parser and typed
// value tree, against a plain text of the same size: restoring a host state and saving it
// again, and reading a preset's text. Each crafted text should cost about what the plain one does.
#include "plugin/ChorusProcessor.h"
#include "presets/PropertyList.h"
#include "support/HostStateChunk.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace
{
// Fills the text between an opening and a closing part with numbered pieces until it has the size.
std::string filled(const std::string& opening, const std::function<std::string(int)>& piece,
                   const std::string& closing, std::size_t size)
{
    std::string text = opening;
    for (int i = 0; text.size() + closing.size() < size; ++i)
        text += piece(i);
    return text + closing;
}

// Names that sort in descending order, each new one at the front of a sorted pool.
std::string descendingName(int i)
{
    std::string name(1, 'n');
    name += std::to_string(99999999 - i);
    return name;
}

enum class Crafted
{
    plain,               // one long value
    manyAttributes,      // distinct attributes on the root
    descendingElements,  // distinct element names, in descending order
    spreadAttributes,    // distinct attribute names, a few to an element
    entitiesAfterValue,  // 4096 entity references after a long value
    typedAttribute,      // a "base64:" attribute claiming 600 MB
    invalidUtf8          // a lead byte that swallows the closing tag
};

const char* const craftedNames[] = {"Plain",           "ManyAttributes",     "DescendingElements",
                                    "SpreadAttributes", "EntitiesAfterValue", "TypedAttribute",
                                    "InvalidUtf8"};

// The text of a state ("Parameters", "PARAM") or a preset ("plist", "dict", "key") of that size.
std::string craftedText(Crafted crafted, bool state, std::size_t size)
{
    const std::string root = state ? "<Parameters PresetName=\"P\"" : "<plist version=\"1.0\"";
    const std::string body = state ? "><PARAM id=\"DryWet\" value=\"10\"/>" : "><dict><key>DryWet</key><real>10</real>";
    const std::string end = state ? "</Parameters>" : "</dict></plist>";
    const std::string item = state ? "PARAM" : "key";
    switch (crafted)
    {
        case Crafted::plain:
            return filled(root + body + (state ? "<PARAM id=\"Note\" value=\"" : "<key>"),
                          [](int) { return std::string("abcdefgh"); }, (state ? "\"/>" : "</key>") + end, size);
        case Crafted::manyAttributes:
            return filled(root, [](int i) {
                              std::string attribute(" a");
                              attribute += std::to_string(i);
                              return attribute += "=\"1\"";
                          }, body + end, size);
        case Crafted::descendingElements:
            return filled(root + body, [](int i) {
                              std::string element(1, '<');
                              element += descendingName(i);
                              return element += "/>";
                          }, end, size);
        case Crafted::spreadAttributes:
            return filled(root + body,
                          [item](int i) {
                              std::string element(1, '<');
                              element += item;
                              for (int j = 0; j < 10; ++j)
                                  ((element += ' ') += descendingName(i * 10 + j)) += "=\"1\"";
                              return element += "/>";
                          },
                          end, size);
        case Crafted::entitiesAfterValue:
        {
            std::string entities;
            for (int i = 0; i < 4096; ++i)
                entities += "&amp;";
            return filled(root + " Note=\"", [](int) { return std::string("abcdefgh"); },
                          entities + "\"" + body + end, size);
        }
        case Crafted::typedAttribute:
            return filled(root + " base64:Blob=\"600000000.\"" + body, [](int) { return std::string("\n"); }, end,
                          size);
        case Crafted::invalidUtf8:
            return filled("<a>", [](int) { return std::string("<a>\xF1</>"); }, "</a>", size);
    }
    return {};
}

juce::MemoryBlock chunkOf(const std::string& text)
{
    return test_support::wrapStateText(juce::String::fromUTF8(text.data(), static_cast<int>(text.size())));
}

void StateRestore(benchmark::State& benchState, Crafted crafted, std::size_t size)
{
    const auto chunk = chunkOf(craftedText(crafted, true, size));
    ChorusProcessor processor;
    for (auto _ : benchState)
        processor.setStateInformation(chunk.getData(), static_cast<int>(chunk.getSize()));
    benchState.SetBytesProcessed(static_cast<int64_t>(benchState.iterations() * chunk.getSize()));
}

// The host's next save after the restore.
void StateSaveAfterRestore(benchmark::State& benchState, Crafted crafted, std::size_t size)
{
    const auto chunk = chunkOf(craftedText(crafted, true, size));
    ChorusProcessor processor;
    processor.setStateInformation(chunk.getData(), static_cast<int>(chunk.getSize()));
    juce::MemoryBlock saved;
    for (auto _ : benchState)
        processor.getStateInformation(saved);
    benchState.counters["saved_bytes"] = static_cast<double>(saved.getSize());
}

void PresetTextRead(benchmark::State& benchState, Crafted crafted, std::size_t size)
{
    const auto utf8 = craftedText(crafted, false, size);
    const auto text = juce::String::fromUTF8(utf8.data(), static_cast<int>(utf8.size()));
    for (auto _ : benchState)
        benchmark::DoNotOptimize(PropertyList::parseText(text));
}

// Sizes: the largest text the earlier checks let through, and one under the bounds of both kinds.
constexpr std::size_t sizes[] = {1000 * 1000, 60 * 1000};

const bool registered = [] {
    for (const auto size : sizes)
        for (int c = 0; c <= static_cast<int>(Crafted::invalidUtf8); ++c)
        {
            const auto crafted = static_cast<Crafted>(c);
            const auto suffix = std::string("/") + craftedNames[c] + "/" + std::to_string(size / 1000) + "kB";
            benchmark::RegisterBenchmark(("StateRestore" + suffix).c_str(), StateRestore, crafted, size)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("StateSaveAfterRestore" + suffix).c_str(), StateSaveAfterRestore, crafted,
                                         size)
                ->Unit(benchmark::kMillisecond);
            if (crafted != Crafted::invalidUtf8)
                benchmark::RegisterBenchmark(("PresetTextRead" + suffix).c_str(), PresetTextRead, crafted, size)
                    ->Unit(benchmark::kMillisecond);
        }
    return true;
}();
} // namespace
