/*
 * Drives a four-wing display and two pitch labels from four live floats that the engine publishes
 * for an editor-only entry. attach finds the cells. Each update writes the two frequencies into
 * the labels and reads the two openings into opening0 and opening1. The wings are laid out again
 * only when an opening or the highlight has changed. Wings 0 and 1 follow opening 0, and wings 2
 * and 3 follow opening 1.
 */
#include "ui/framework/containers/FireflyViewContainer.h"

#include "engine/parameters/ParameterBase.h"
#include "ui/framework/containers/EngineCells.h"
#include "ui/framework/containers/ReadoutText.h"
#include "ui/lookandfeel/UIFonts.h"

#include <algorithm>
#include <cmath>

namespace
{
// A live opening the engine left outside 0..1 (or not a number) would fold the wings inside out.
bool takeFireflyOpening(float* cell, float& opening)
{
    // The cell is read without being cleared.
    const float fresh = EngineCells::read(cell);
    if (!std::isfinite(fresh))
        return false;
    const float clamped = std::clamp(fresh, 0.0f, 1.0f);
    // An unchanged opening reports no movement, so update can skip the layout.
    if (clamped == opening)
        return false;
    opening = clamped;
    return true;
}
} // namespace

FireflyViewContainer::FireflyViewContainer(ParameterUI* shownEntry, std::string titleText)
    : UIContainer(shownEntry, std::move(titleText)), leftLabel(std::make_unique<juce::Label>()),
      rightLabel(std::make_unique<juce::Label>()), labels{leftLabel.get(), rightLabel.get()}, font(getUIBaseFont())
{
    leftLabel->setColour(juce::Label::textColourId, juce::Colour(0xff54bd61));
    leftLabel->setJustificationType(juce::Justification::left);
    rightLabel->setColour(juce::Label::textColourId, juce::Colour(0xff00b8f8));
    rightLabel->setJustificationType(juce::Justification::right);
    for (auto* label : labels)
    {
        // Three lines fill the label's height.
        label->setBorderSize(juce::BorderSize<int>(0, 5, 0, 5));
        label->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*label);
    }
    for (std::size_t i = 0; i < wings.size(); ++i)
    {
        wings[i] = std::make_unique<FireflyWing>(static_cast<int>(i));
        addAndMakeVisible(*wings[i]);
    }
    hasLiveValues = true;
}

// The wings go first, then the labels.
FireflyViewContainer::~FireflyViewContainer() = default;

void FireflyViewContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    // Fewer live floats than the display reads would send it past their end.
    if (parameter == nullptr || parameter->liveValueCount < liveFloats)
        return;
    live = EngineCells::liveValue(&state.processor, parameter->index);
    // The frequencies are live floats 2 and 3, right after the two openings.
    frequencies = live != nullptr ? live + 2 : nullptr;
}

void FireflyViewContainer::setDimmed(bool shouldBeDimmed)
{
    UIContainer::setDimmed(shouldBeDimmed);
    // A dimmed control draws at the dimmed alpha.
    const float alpha = shouldBeDimmed ? static_cast<float>(UIColours::dimmedAlpha) / 255.0f : 1.0f;
    for (auto* label : labels)
        label->setAlpha(alpha);
    for (auto& wing : wings)
        wing->setAlpha(alpha);
}

void FireflyViewContainer::resized()
{
    UIContainer::resized();
    // Sized by the section around the display; alone, by the display itself.
    const int reference = getParentComponent() != nullptr ? getParentComponent()->getHeight() : getHeight();
    // With a section 500 high, c is 90: each label is 90 high and a quarter of the width wide, and
    // the font is 27 high.
    const int c = static_cast<int>(0.18f * static_cast<float>(reference));
    const int w = getWidth();
    const int h = getHeight();
    leftLabel->setBounds(0, h - c, w / 4, c);
    rightLabel->setBounds(3 * w / 4, h - c, w / 4, c);
    font = getUIBaseFont().withHeight(std::clamp(0.3f * static_cast<float>(c), 0.1f, 10000.0f));
    for (auto* label : labels)
        label->setFont(font);
    layOutWings();
}

void FireflyViewContainer::layOutWings()
{
    const float w = static_cast<float>(getWidth());
    const float q = w / 4.0f;
    const int centreLeft = static_cast<int>(w / 2.0f - 1.0f);
    const int centre = static_cast<int>(w / 2.0f);
    // Each wing runs from the centre outward by its opening. At width 400 and opening 0 the first
    // pair spans 100..199 and 200..300; at 0.5 it spans 150..199 and 200..250; at 1 both wings
    // shrink to the centre.
    const std::array<std::pair<int, int>, 4> spans{
        std::pair{centreLeft, static_cast<int>(q * opening0 + q)},
        std::pair{centre, static_cast<int>(q * (1.0f - opening0) + w / 2.0f)},
        std::pair{centreLeft, static_cast<int>(q * opening1 + q)},
        std::pair{centre, static_cast<int>(q * (1.0f - opening1) + w / 2.0f)},
    };
    for (std::size_t i = 0; i < wings.size(); ++i)
    {
        const auto [from, to] = spans[i];
        // min and abs turn a span that runs leftward into bounds with a positive width.
        wings[i]->setBounds(std::min(from, to), 0, std::abs(to - from), getHeight());
        wings[i]->show(i < 2 ? opening0 : opening1, highlight);
    }
}

void FireflyViewContainer::update()
{
    if (frequencies != nullptr)
    {
        for (const std::size_t i : {std::size_t{0}, std::size_t{1}})
        {
            auto& shown = i == 0 ? shownFrequency0 : shownFrequency1;
            const float frequency = EngineCells::read(frequencies + i);
            // NaN never equals itself, so without the second test a frequency that stays NaN would
            // rewrite its label on every tick.
            if (frequency == shown || (std::isnan(frequency) && std::isnan(shown)))
                continue;
            shown = frequency;
            labels[i]->setText(juce::String::fromUTF8(ReadoutText::pitchLines(frequency).c_str()),
                               juce::dontSendNotification);
        }
    }

    bool moved = false;
    if (live != nullptr)
    {
        moved = takeFireflyOpening(live, opening0);
        // Both openings are read even when the first has changed; the || keeps either change.
        moved = takeFireflyOpening(live + 1, opening1) || moved;
    }
    // A change of highlight lays the wings out again even when no opening moved.
    if (highlight != lastHighlight)
        lastHighlight = highlight;
    else if (!moved)
        return;
    layOutWings();
}
