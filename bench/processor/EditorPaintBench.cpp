#include "editor/ChorusEditor.h"
#include "engine/parameters/ChorusParameterList.h"
#include "plugin/ChorusProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// One full paint of the chorus editor into an image of its size, as the window's repaint after
// opening or resizing draws it.
void EditorFullPaint(benchmark::State& state)
{
    ChorusProcessor processor;
    const auto editor = std::make_unique<ChorusEditor>(processor);
    editor->setSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    juce::Image image(juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g(image);
        editor->paintEntireComponent(g, false);
        benchmark::DoNotOptimize(image.getPixelAt(1, 1));
    }
}
BENCHMARK(EditorFullPaint)->Args({692, 330})->Args({1038, 495})->Unit(benchmark::kMillisecond);

// One frame of the oscilloscope's animation: the model advanced, then drawn.
void OscilloscopeFrame(benchmark::State& state)
{
    ChorusProcessor processor;
    const auto editor = std::make_unique<ChorusEditor>(processor);
    auto& curves = *editor->oscilloscope->curves;
    juce::Image image(juce::Image::ARGB, std::max(1, curves.getWidth()), std::max(1, curves.getHeight()), true);
    for (auto _ : state)
    {
        curves.update();
        juce::Graphics g(image);
        curves.paintEntireComponent(g, false);
        benchmark::DoNotOptimize(image.getPixelAt(0, 0));
    }
}
BENCHMARK(OscilloscopeFrame)->Unit(benchmark::kMicrosecond);
} // namespace
