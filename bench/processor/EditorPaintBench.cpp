#include "bench/support/BenchmarkDisplay.h"
#include "editor/ChorusEditor.h"
#include "engine/parameters/ChorusParameterList.h"
#include "plugin/ChorusProcessor.h"
#include "support/MessageLoop.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>

namespace
{
// A benchmark here that makes the editor or a window joins the display: without one it is skipped
// with a line that says so.

// One full paint of the chorus editor into an image of its size, as the window's repaint after
// opening or resizing draws it.
void EditorFullPaint(benchmark::State& state)
{
    if (bench_support::skippedWithoutDisplay(state))
        return;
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
    if (bench_support::skippedWithoutDisplay(state))
        return;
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

// The message loop as a host runs it: asleep until the next message (a timer, a repaint). The
// platform's dispatch returns only once it has handled a message, so the loop's own timer ends
// it: with nothing else to wake it (no window, no timer), it would wait for ever.
void runMessageLoopFor(int milliseconds)
{
    const auto finished = std::make_shared<bool>(false);
    juce::Timer::callAfterDelay(milliseconds, [finished] { *finished = true; });
    while (!*finished)
        juce::dispatchNextMessageOnSystemQueue(false);
}

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1.0e-6 * static_cast<double>(t.tv_usec); };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The process's processor time (every thread, the X server excluded) while the message loop runs
// for range(0) milliseconds at a time, in percent of one core.
void measureIdleCpu(benchmark::State& state)
{
    const int periodMs = static_cast<int>(state.range(0));
    double busy = 0.0;
    double passed = 0.0;
    for (auto _ : state)
    {
        const double cpuBefore = processCpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        runMessageLoopFor(periodMs);
        busy += processCpuSeconds() - cpuBefore;
        passed += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    }
    state.counters["cpu_percent"] = 100.0 * busy / passed;
}

// A prepared processor settled after construction (the category scan done), without audio.
void settle(ChorusProcessor& processor)
{
    processor.setRateAndBufferSizeDetails(48000.0, 512);
    processor.prepareToPlay(48000.0, 512);
    test_support::dispatchMessagesUntil([&] { return processor.presetManager->hasCategoryScanFinished(); });
}

// What any window of the editor's size costs the process with nothing to draw: the window system's
// own share of EditorIdleCpu (JUCE's Linux windows wake on every vertical blank, 100 times a
// second on a display that reports no rate, as Xvfb).
void EmptyWindowIdleCpu(benchmark::State& state)
{
    if (bench_support::skippedWithoutDisplay(state))
        return;
    juce::Component window;
    window.setOpaque(true);
    window.setSize(692, 330);
    window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    window.setVisible(true);
    runMessageLoopFor(500);
    measureIdleCpu(state);
}
BENCHMARK(EmptyWindowIdleCpu)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond);

// What the plug-in costs with its editor closed: the baseline of EditorIdleCpu.
void ProcessorIdleCpu(benchmark::State& state)
{
    ChorusProcessor processor;
    settle(processor);
    runMessageLoopFor(500);
    measureIdleCpu(state);
}
BENCHMARK(ProcessorIdleCpu)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond);

// What an open editor that nobody touches costs: the editor in a window on the display, its first
// paints over, and the message loop running as a host runs it.
void EditorIdleCpu(benchmark::State& state)
{
    if (bench_support::skippedWithoutDisplay(state))
        return;
    ChorusProcessor processor;
    settle(processor);
    const auto editor = std::make_unique<ChorusEditor>(processor);
    editor->addToDesktop(juce::ComponentPeer::windowIsTemporary);
    editor->setVisible(true);
    runMessageLoopFor(500);
    measureIdleCpu(state);
}
BENCHMARK(EditorIdleCpu)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
