#pragma once

#include "plugin/ChorusProcessor.h"
#include "support/MessageLoop.h"
#include "ui/framework/containers/UIContainer.h"
#include "ui/framework/containers/UIContainerDelegate.h"
#include "ui/lookandfeel/UIColours.h"
#include "ui/lookandfeel/UIMetrics.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ui_test
{
// The chorus design's colour of the input section.
inline const juce::Colour inputGreen{0xff54bd61};

using test_support::flushPostedMessages;
using test_support::pumpUntil;

// Keeps the real pointer in the far corner, away from every window, so that a window appearing
// under it sends no crossing events that would cancel a press a test is making.
inline void parkRealPointer()
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    if (display != nullptr)
        juce::Desktop::setMousePosition(display->totalArea.getBottomRight() - juce::Point<int>(1, 1));
}

// A top-level window standing in for the editor: it owns the metrics its controls read and
// paints the editor's background.
class EditorWindow : public juce::Component, public UIMetricsProvider
{
public:
    EditorWindow(int width, int height)
    {
        metrics.writeFirstLayout(static_cast<float>(height), false, false);
        metrics.currentHeight = static_cast<float>(height);
        setOpaque(true);
        setBounds(0, 0, width, height);
        parkRealPointer();
        addToDesktop(juce::ComponentPeer::windowIsTemporary);
        setVisible(true);
        if (getPeer() == nullptr)
            throw std::runtime_error("no window: run the UI tests under a display (xvfb-run)");
    }
    ~EditorWindow() override { removeFromDesktop(); }

    const UIMetrics& getUIMetrics() const noexcept override { return metrics; }

    // Metrics counted in plain pixels, whatever the window's height: sizes in tests read directly.
    void usePixelMetrics(float fontPixels)
    {
        metrics.baseHeight = metrics.currentHeight = metrics.contentFraction = 1.0f;
        metrics.fontUnits = fontPixels;
    }
    void usePixelMetrics(float fontPixels, float marginPixels, float linePixels)
    {
        usePixelMetrics(fontPixels);
        metrics.marginUnits = marginPixels;
        metrics.lineUnits = linePixels;
    }
    void paint(juce::Graphics& g) override { g.fillAll(UIColours::background); }

    UIMetrics metrics;
};

// Real mouse input through the window's peer, as the platform delivers it.
class Mouse
{
public:
    explicit Mouse(juce::Component& window) : peer(*window.getPeer()), root(window) {}

    void press(juce::Component& target, juce::Point<int> local, juce::ModifierKeys button)
    {
        send(target, local, button);
    }
    void moveTo(juce::Component& target, juce::Point<int> local, juce::ModifierKeys button)
    {
        send(target, local, button);
    }
    void release(juce::Component& target, juce::Point<int> local) { send(target, local, juce::ModifierKeys()); }

    void click(juce::Component& target, juce::Point<int> local,
               juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier)
    {
        press(target, local, button);
        release(target, local);
        // Far apart in time, so that no two clicks make a double click.
        time += 2000;
    }
    void clickCentre(juce::Component& target, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier)
    {
        click(target, target.getLocalBounds().getCentre(), button);
    }
    void drag(juce::Component& target, juce::Point<int> from, juce::Point<int> to)
    {
        press(target, from, juce::ModifierKeys::leftButtonModifier);
        for (int step = 1; step <= 8; ++step)
            moveTo(target, from + (to - from) * step / 8, juce::ModifierKeys::leftButtonModifier);
        release(target, to);
        time += 2000;
    }

private:
    void send(juce::Component& target, juce::Point<int> local, juce::ModifierKeys buttons)
    {
        const auto inWindow = root.getLocalPoint(&target, local).toFloat();
        time += 20;
        peer.handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, inWindow, buttons,
                              juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                              time);
    }

    juce::ComponentPeer& peer;
    juce::Component& root;
    juce::int64 time = juce::Time::currentTimeMillis();
};

// Records what containers ask of the editor.
class RecordingDelegate : public UIContainerDelegate
{
public:
    void showControlEditor(std::vector<ControlEditorEntry> entries) override { requests.push_back(std::move(entries)); }

    std::vector<std::vector<ControlEditorEntry>> requests;
};

// A container made by a test, attached to the state and placed in the window at the bounds as the
// editor does it; the test keeps it in owned.
template <typename Container>
Container& attachAndPlace(std::unique_ptr<Container> container, juce::Rectangle<int> bounds, juce::Component& window,
                          UIContainerDelegate& delegate, juce::AudioProcessorValueTreeState& state,
                          std::vector<std::unique_ptr<UIContainer>>& owned)
{
    auto& placed = *container;
    placed.delegate = &delegate;
    placed.attach(state);
    window.addAndMakeVisible(placed);
    placed.setBounds(bounds);
    owned.push_back(std::move(container));
    return placed;
}

// The parameter tree records host values in its undo history on a timer of its own; copying the
// state records them now, in the transaction that is open: every value of the last gesture is in
// the last undo step. Answers whether there is a step to undo.
inline bool recordUndoStep(juce::AudioProcessorValueTreeState& state)
{
    state.copyState();
    return state.undoManager != nullptr && state.undoManager->canUndo();
}

// Records what the state still holds back and delivers every posted message, then clears the
// history: the test's first action is the first undo step.
inline void startCleanUndoHistory(juce::AudioProcessorValueTreeState& state)
{
    state.copyState();
    EXPECT_TRUE(flushPostedMessages());
    if (state.undoManager != nullptr)
        state.undoManager->clearUndoHistory();
}

// Everything a change sets off without the editor's tick happens now: the tree records its
// values, the processor's timer sends what is queued, and every posted message is delivered.
// A test may then assert that something did not change before the tick.
inline void runEverythingButTheTick(PluginProcessor& processor)
{
    processor.parameters.copyState();
    processor.timerCallback();
    EXPECT_TRUE(flushPostedMessages());
}

// The chorus processor's entry at a parameter index.
inline ParameterBase* entryAt(ChorusProcessor& processor, int index)
{
    return processor.kernel->getParameterList()->parameters().at(static_cast<std::size_t>(index));
}

inline juce::RangedAudioParameter& hostParameterAt(ChorusProcessor& processor, int index)
{
    auto* parameter = processor.parameters.getParameter(juce::String(entryAt(processor, index)->id));
    if (parameter == nullptr)
        throw std::invalid_argument("not a host parameter");
    return *parameter;
}

inline float valueAt(ChorusProcessor& processor, int index)
{
    return processor.getParameterValue(index);
}

// Sets a host parameter in its own units, as host automation does.
inline void automate(ChorusProcessor& processor, int index, float value)
{
    auto& parameter = hostParameterAt(processor, index);
    parameter.setValueNotifyingHost(parameter.convertTo0to1(value));
}

// The component drawn alone onto a transparent image.
inline juce::Image snapshotOf(juce::Component& component)
{
    return component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
}

// The largest alpha among the image's pixels that are close to the given colour's hue.
inline int largestAlphaOf(const juce::Image& image, juce::Colour colour)
{
    int largest = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto pixel = image.getPixelAt(x, y);
            if (pixel.getAlpha() == 0)
                continue;
            const auto opaque = pixel.withAlpha(1.0f);
            if (std::abs(opaque.getRed() - colour.getRed()) <= 2 &&
                std::abs(opaque.getGreen() - colour.getGreen()) <= 2 &&
                std::abs(opaque.getBlue() - colour.getBlue()) <= 2)
                largest = std::max(largest, static_cast<int>(pixel.getAlpha()));
        }
    return largest;
}

inline int countPixels(const juce::Image& image, const std::function<bool(juce::Colour)>& matches)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += matches(image.getPixelAt(x, y)) ? 1 : 0;
    return count;
}
} // namespace ui_test
