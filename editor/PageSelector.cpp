/*
 * Builds one toggle button per page name, all in one radio group, so turning one on turns the
 * previous one off. Only the newly lit page is reported to the delegate. resized() splits the
 * width, less a one-pixel border, into equal columns.
 */
#include "editor/PageSelector.h"

#include <algorithm>

namespace
{
constexpr int pageButtonsRadioGroup = 1;
} // namespace

PageSelector::PageSelector() = default;

PageSelector::~PageSelector()
{
    buttons.clear();
}

void PageSelector::setPages(const std::vector<std::string>& names, int initialPage)
{
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        auto button = std::make_unique<juce::ToggleButton>();
        button->setLookAndFeel(&lookAndFeel);
        button->setButtonText(juce::String::fromUTF8(names[i].c_str()));
        button->setRadioGroupId(pageButtonsRadioGroup);
        addAndMakeVisible(*button);
        const int page = static_cast<int>(i);
        if (page == initialPage)
            button->setToggleState(true, juce::dontSendNotification);
        // The radio group turns the previous button off with a click notification of its own;
        // only the button turned on names the page.
        button->onClick = [this, page, pressed = button.get()] {
            if (delegate != nullptr && pressed->getToggleState())
                delegate->pageSelected(page);
        };
        buttons.push_back(std::move(button));
    }
    // Lays the new buttons out at once, since their bounds are otherwise only set when the
    // selector is resized.
    resized();
}

void PageSelector::resized()
{
    if (buttons.empty())
        return;
    // Leaves a one-pixel border on each side. With 3 buttons in a 302-pixel-wide selector, each
    // column is 100 wide, at x = 1, 101 and 201.
    const int innerWidth = std::max(0, getWidth() - 2);
    const int innerHeight = std::max(0, getHeight() - 2);
    const float column = static_cast<float>(innerWidth) / static_cast<float>(buttons.size());
    float x = 0.0f;
    for (auto& button : buttons)
    {
        button->setBounds(static_cast<int>(x + 1.0f), 1, static_cast<int>(column), innerHeight);
        x += column;
    }
}
