/*
 * Holds two ControlEditorParameter panels, made hidden at construction and reused on every open.
 * open trims the entries to the panels there are, fills and shows one panel per entry and hides
 * the rest. The panels are then laid out side by side in a content box sized by the entry count.
 * Each panel has the overlay as its delegate, so applying or resetting a value closes the overlay.
 */
#include "editor/ControlEditorOverlay.h"

#include "ui/lookandfeel/UIColours.h"

#include <algorithm>

namespace
{
constexpr float controlEditorOpacity = 0.95f;
constexpr float controlEditorCornerFraction = 0.015f;
} // namespace

ControlEditorOverlay::ControlEditorOverlay() : Overlay(controlEditorOpacity)
{
    // Stays empty until resized runs with entries, so nothing is painted before the first open.
    contentRectangle = {};
    for (std::size_t i = 0; i < panelCount; ++i)
    {
        auto panel = std::make_unique<ControlEditorParameter>();
        addAndMakeVisible(*panel);
        panel->setVisible(false);
        panel->delegate = this;
        panels.push_back(std::move(panel));
    }
}

ControlEditorOverlay::~ControlEditorOverlay() = default;

void ControlEditorOverlay::setEntries(std::vector<EditedControlEntry> edited)
{
    entries = std::move(edited);
}

bool ControlEditorOverlay::open(std::vector<EditedControlEntry> edited)
{
    if (edited.empty())
        return false;
    // Entries beyond the panel count are dropped.
    if (edited.size() > panels.size())
        edited.erase(edited.begin() + static_cast<std::ptrdiff_t>(panels.size()), edited.end());
    setEntries(std::move(edited));
    for (std::size_t i = entries.size(); i-- > 0;)
    {
        panels[i]->setEntry(entries[i]);
        panels[i]->setVisible(true);
    }
    for (std::size_t i = entries.size(); i < panels.size(); ++i)
        panels[i]->setVisible(false);
    // Laid out before showing, since a call made while entries were empty did nothing.
    resized();
    setVisible(true);
    toFront(true);
    // Now that the overlay shows, the first value box can take the keyboard focus (its text is
    // then selected, so typing replaces it).
    if (panels.front()->valueBox.isShowing())
        panels.front()->valueBox.grabKeyboardFocus();
    return true;
}

void ControlEditorOverlay::close()
{
    setVisible(false);
}

void ControlEditorOverlay::resized()
{
    if (entries.empty())
        return;
    const int w = getWidth();
    const int h = getHeight();
    const int n = static_cast<int>(entries.size());
    // Negative insets: the box keeps 30 % of the height and loses 0.4 / n of the width on each
    // side. A 1000 × 600 overlay with two entries gets a 600 × 180 box at (200, 210), each panel
    // 300 wide.
    const auto a = static_cast<int>(-0.35f * static_cast<float>(h));
    const auto b = static_cast<int>((-0.4f / static_cast<float>(n)) * static_cast<float>(w));
    contentRectangle = {-b, -a, std::max(0, w + 2 * b), std::max(0, h + 2 * a)};
    const int cx = contentRectangle.getX();
    const int cy = contentRectangle.getY();
    const int cw = contentRectangle.getWidth();
    const int ch = contentRectangle.getHeight();
    for (int i = n - 1; i >= 0; --i)
        panels[static_cast<std::size_t>(i)]->setBounds(cx + (cw * i) / n, cy, cw / n, ch);
}

void ControlEditorOverlay::paint(juce::Graphics& g)
{
    // The accent darkened by 2: 0xff003d52.
    g.setColour(UIColours::accent.darker(2.0f));
    g.fillRoundedRectangle(contentRectangle.toFloat(),
                           controlEditorCornerFraction * static_cast<float>(contentRectangle.getHeight()));
}
