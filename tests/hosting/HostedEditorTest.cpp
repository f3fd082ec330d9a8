#include "HostingFixture.h"
#include "RestartRecorder.h"
#include "support/MessageLoop.h"
#include "support/ScreenPointer.h"
#include "support/TestDisplay.h"

#include <atomic>
#include <thread>
#include <vector>

namespace
{
// The plug-in's editor as a host shows it: the host's own window embedding the plug-in's view.
class HostedEditorWindow
{
public:
    explicit HostedEditorWindow(HostedPlugin& plugin)
        : editor(plugin.processor().createEditorIfNeeded())
    {
        if (editor == nullptr)
            return;
        editor->setTopLeftPosition(40, 40);
        editor->addToDesktop(juce::ComponentPeer::windowIsTemporary);
        editor->setVisible(true);
    }

    ~HostedEditorWindow()
    {
        if (editor == nullptr)
            return;
        // The framework's embedding answers a move or resize of the plug-in's window with a
        // message that calls back into the embedding; delivered after the window is gone, it
        // reads freed memory. A host closes its windows from its message loop, between messages.
        EXPECT_TRUE(test_support::flushPostedMessages());
        editor->processor.editorBeingDeleted(editor.get());
    }

    juce::AudioProcessorEditor* get() const { return editor.get(); }

    // The host's window takes the size the plug-in's view asks for, once the view is attached.
    bool waitForSize(int width, int height) const
    {
        return editor != nullptr && test_support::pumpUntil([this, width, height] {
                   return editor->getWidth() == width && editor->getHeight() == height;
               });
    }

    // The plug-in's own view, embedded in the host's window.
    juce::Component* view() const { return editor != nullptr ? editor->getChildComponent(0) : nullptr; }

    // The user drags the plug-in's corner resizer by the offset, once a press there reaches the
    // plug-in's own window (inside the framework's embedding window, inside the host's); the
    // host's window then takes the size the plug-in asks for.
    bool dragCornerToSize(test_support::ScreenPointer& pointer, juce::Point<int> offset, int width, int height) const
    {
        const auto grip = editor->getScreenBounds().getBottomRight() - juce::Point<int>(6, 6);
        const auto hostWindow = reinterpret_cast<unsigned long>(editor->getPeer()->getNativeHandle());
        if (!test_support::pumpUntil(
                [&] { return test_support::windowsNestedAt(hostWindow, grip.x, grip.y) >= pluginWindowDepth; }))
            return false;
        pointer.drag(grip.x, grip.y, grip.x + offset.x, grip.y + offset.y);
        return waitForSize(width, height);
    }

private:
    static constexpr int pluginWindowDepth = 2;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
} // namespace

// The host may not resize the plug-in's view; its window keeps the size the view has.
TEST(HostedEditor, TheHostCannotResizeTheView)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
    const HostedEditorWindow window(*plugin);
    ASSERT_TRUE(window.waitForSize(692, 330));
    ASSERT_NE(window.view(), nullptr);
    window.get()->setSize(900, 429);
    ASSERT_TRUE(test_support::flushPostedMessages());
    EXPECT_EQ(window.view()->getWidth(), 692);
    EXPECT_EQ(window.view()->getHeight(), 330);
}

TEST(HostedEditor, OpensAtTheDesignSize)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->processor().hasEditor());
    const HostedEditorWindow window(*plugin);
    ASSERT_NE(window.get(), nullptr);
    EXPECT_TRUE(window.waitForSize(692, 330)) << window.get()->getWidth() << " x " << window.get()->getHeight();
}

TEST(HostedEditor, TwoInstancesKeepTheirOwnSizes)
{
    auto first = loadBuiltPlugin();
    auto second = loadBuiltPlugin();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    {
        test_support::ScreenPointer pointer;
        ASSERT_TRUE(pointer.isAvailable()) << "the display offers no test extension to move the pointer";
        const HostedEditorWindow window(*second);
        ASSERT_TRUE(window.waitForSize(692, 330));
        // Past the largest size: the plug-in stops at it, wherever the pointer ends.
        ASSERT_TRUE(window.dragCornerToSize(pointer, {600, 300}, 1038, 495))
            << window.get()->getWidth() << " x " << window.get()->getHeight();
    }
    const HostedEditorWindow firstWindow(*first);
    const HostedEditorWindow secondWindow(*second);
    EXPECT_TRUE(firstWindow.waitForSize(692, 330));
    // Reopened, an instance's editor keeps the size it was given.
    EXPECT_TRUE(secondWindow.waitForSize(1038, 495))
        << secondWindow.get()->getWidth() << " x " << secondWindow.get()->getHeight();
}

// The audio thread processes with every parameter automated while the message thread opens
// and closes the editor, as a host does when a user clicks through a playing session. Once the
// automation stops, the plug-in and the host agree on every parameter: a project saved then and
// opened again shows what the host last showed.
TEST(HostedEditorThreads, OpenAndCloseWhileTheAudioThreadAutomates)
{
    auto plugin = loadBuiltPlugin(48000.0, 256);
    ASSERT_NE(plugin, nullptr);
    const auto parameters = productParameters(*plugin);
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        juce::AudioBuffer<float> block(2, 256);
        juce::MidiBuffer midi;
        for (int b = 0; !stop.load(); ++b)
        {
            parameters[b % parameters.size()]->setValue(static_cast<float>((b * 7) % 11) / 10.0f);
            block.clear();
            block.setSample(0, 0, 1.0f);
            plugin->processor().processBlock(block, midi);
            ++blocks;
        }
    });

    for (int round = 0; round < 50; ++round)
    {
        const HostedEditorWindow window(*plugin);
        if (window.get() == nullptr)
        {
            ADD_FAILURE() << "no editor in round " << round;
            break;
        }
        // Some audio runs while each editor is open.
        const int seen = blocks.load();
        test_support::pumpUntilDone([&] { return blocks.load() > seen; });
    }
    // Every parameter is sent a value after the last editor closed.
    const int seen = blocks.load();
    test_support::pumpUntilDone([&] { return blocks.load() > seen + parameters.size(); });
    stop = true;
    audio.join();
    EXPECT_GT(blocks.load(), 50);

    // What the host shows, and the plug-in's own state, at one moment of the message thread.
    std::vector<float> shown;
    juce::StringArray shownTexts;
    for (auto* parameter : parameters)
    {
        shown.push_back(parameter->getValue());
        shownTexts.add(parameter->getCurrentValueAsText());
    }
    const auto state = plugin->saveComponentState();

    // Opened in another instance, as a host reopens a project.
    auto reopened = loadBuiltPlugin(48000.0, 256);
    ASSERT_NE(reopened, nullptr);
    reopened->restoreComponentState(state);
    for (int i = 0; i < parameters.size(); ++i)
    {
        auto& sent = *parameters[i];
        const auto id = HostedPlugin::identifierOf(sent);
        auto* restored = reopened->findParameter(id);
        ASSERT_NE(restored, nullptr) << id;
        // A stepped parameter holds the step nearest to the value sent.
        const int steps = sent.getNumSteps();
        const float tolerance = sent.isDiscrete() && steps > 1 ? 0.5f / static_cast<float>(steps - 1) : 1e-4f;
        EXPECT_NEAR(restored->getValue(), shown[static_cast<std::size_t>(i)], tolerance) << id;
        EXPECT_EQ(restored->getCurrentValueAsText(), shownTexts[i]) << id;
    }
}

// With the editor open the plug-in's message thread is the host's (its run loop serves the
// plug-in's messages): a restore's restart request comes inside the host's call as well.
TEST(HostedEditor, RestartRequestOfARestoreComesInsideTheHostsCall)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
    const HostedEditorWindow window(*plugin);
    ASSERT_TRUE(window.waitForSize(692, 330));
    expectRestartInsideTheRestore(*plugin);
}
