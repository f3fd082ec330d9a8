#pragma once

#include "editor/ControlEditorParameter.h"
#include "editor/ControlEditorParameterDelegate.h"
#include "editor/EditedControlEntry.h"
#include "editor/Overlay.h"

#include <memory>
#include <vector>

// The overlay in which the user types an exact value for each parameter of one control: two
// panels side by side, of which as many are shown as the control offers parameters.
class ControlEditorOverlay : public Overlay, public ControlEditorParameterDelegate
{
public:
    static constexpr std::size_t panelCount = 2;

    ControlEditorOverlay();
    ~ControlEditorOverlay() override;

    void setEntries(std::vector<EditedControlEntry> edited);
    // Fills the panels from the entries (at most two), lays out, shows the overlay and focuses
    // the first value box; false, with nothing shown, without entries.
    bool open(std::vector<EditedControlEntry> edited);

    void close() override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    std::vector<std::unique_ptr<ControlEditorParameter>> panels;
    std::vector<EditedControlEntry> entries;
};
