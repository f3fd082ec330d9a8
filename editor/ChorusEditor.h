#pragma once

#include "editor/ChorusDepthLink.h"
#include "editor/ChorusFilterShape.h"
#include "editor/Editor.h"
#include "ui/chorus/ChorusOscilloscopeFeed.h"

#include <memory>

// The chorus's editor: the framework editor built from the chorus design, whose left and right
// depths follow each other while linked, whose filter pad draws the selected filter shape and
// whose oscilloscope pictures the current modulation.
class ChorusEditor : public Editor
{
public:
    explicit ChorusEditor(PluginProcessor& chorusProcessor);
    ~ChorusEditor() override;

    // Null when the design shows no such control.
    MultiOscilloscopeContainer* oscilloscope = nullptr;

private:
    void touchUpControls();

    // Each listens from the end of the constructor and stops at the start of the destructor.
    std::unique_ptr<ChorusOscilloscopeFeed> oscilloscopeFeed;
    std::unique_ptr<ChorusFilterShape> filterShape;
    std::unique_ptr<ChorusDepthLink> depthLink;
};
