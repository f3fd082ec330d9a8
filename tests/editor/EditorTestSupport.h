#pragma once

#include "editor/ChorusEditor.h"
#include "plugin/ChorusProcessor.h"
#include "support/MessageLoop.h"
#include "ui/UITestSupport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

namespace editor_test
{
using test_support::flushPostedMessages;
using test_support::pumpUntil;

// An editor in a real window, as a host shows it.
template <typename EditorType>
class OpenWindowEditor
{
public:
    explicit OpenWindowEditor(std::unique_ptr<EditorType> made) : editor(std::move(made))
    {
        editor->addToDesktop(juce::ComponentPeer::windowIsTemporary);
        editor->setVisible(true);
    }
    ~OpenWindowEditor() { editor->removeFromDesktop(); }

    EditorType* operator->() const { return editor.get(); }
    EditorType& operator*() const { return *editor; }

    std::unique_ptr<EditorType> editor;
};

// The chorus editor of a real processor.
class OpenEditor : public OpenWindowEditor<ChorusEditor>
{
public:
    explicit OpenEditor(ChorusProcessor& edited) : OpenWindowEditor(std::make_unique<ChorusEditor>(edited)) {}
};

// One tick of the editor, as the window's vertical blank runs it.
inline void tick(Editor& editor)
{
    editor.tick();
}

// Counts gestures and value changes of one host parameter, as a host sees them.
class ParameterEvents : public juce::AudioProcessorParameter::Listener
{
public:
    explicit ParameterEvents(juce::AudioProcessorParameter& watched) : parameter(watched)
    {
        parameter.addListener(this);
    }
    ~ParameterEvents() override { parameter.removeListener(this); }

    void parameterValueChanged(int, float) override { ++values; }
    void parameterGestureChanged(int, bool starting) override { ++(starting ? begins : ends); }

    juce::AudioProcessorParameter& parameter;
    std::atomic<int> values{0};
    std::atomic<int> begins{0};
    std::atomic<int> ends{0};
};
} // namespace editor_test
