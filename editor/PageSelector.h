#pragma once

#include "editor/PageSelectorDelegate.h"
#include "ui/lookandfeel/ButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

// The row of page buttons under the header of a design with several pages: exactly one is on,
// the one of the page shown.
class PageSelector : public juce::Component
{
public:
    PageSelector();
    ~PageSelector() override;

    // Once: one radio button per name; the initial page's is on (none for an index outside).
    void setPages(const std::vector<std::string>& names, int initialPage);
    void resized() override;

    const std::vector<std::unique_ptr<juce::ToggleButton>>& getButtons() const { return buttons; }

    // Not owned.
    PageSelectorDelegate* delegate = nullptr;
    // Declared before the buttons, so it outlives them; the editor sets its colours.
    ButtonLookAndFeel lookAndFeel;

private:
    std::vector<std::unique_ptr<juce::ToggleButton>> buttons;
};
