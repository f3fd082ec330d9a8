#include "HostingFixture.h"
#include "support/MessageLoop.h"

#include <atomic>
#include <thread>

namespace
{
// The plug-in's editor as a host shows it: the host's own window embedding the plug-in's view.
class HostedEditorWindow
{
public:
    explicit HostedEditorWindow(HostedPlugin& plugin) : editor(plugin.processor().createEditorIfNeeded())
    {
        if (editor == nullptr)
            return;
        editor->setTopLeftPosition(40, 40);
        editor->addToDesktop(juce::ComponentPeer::windowIsTemporary);
        editor->setVisible(true);
    }

    ~HostedEditorWindow()
    {
        if (editor != nullptr)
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

private:
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
} // namespace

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
        const HostedEditorWindow window(*second);
        ASSERT_TRUE(window.waitForSize(692, 330));
        window.get()->setSize(900, 429);
        ASSERT_TRUE(window.waitForSize(900, 429));
    }
    const HostedEditorWindow firstWindow(*first);
    const HostedEditorWindow secondWindow(*second);
    EXPECT_TRUE(firstWindow.waitForSize(692, 330));
    // Reopened, an instance's editor keeps the size it was given.
    EXPECT_TRUE(secondWindow.waitForSize(900, 429))
        << secondWindow.get()->getWidth() << " x " << secondWindow.get()->getHeight();
}

// The audio thread processes with every parameter automated while the message thread opens
// and closes the editor, as a host does when a user clicks through a playing session.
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
    stop = true;
    audio.join();
    EXPECT_GT(blocks.load(), 50);
}
