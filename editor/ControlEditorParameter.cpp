/*
 * One panel of the value editor, with a title, a text box for the value, its unit, and OK and
 * reset buttons. setEntry turns the host parameter's current value into the shown number, through
 * the period and custom-range conversions. applyText converts the typed text back the other way,
 * and resetToDefault takes the entry's or the parameter's default. assign clamps and snaps the
 * result and writes it as one host gesture, skipping values that change nothing. Either button
 * then asks the delegate to close.
 */
#include "editor/ControlEditorParameter.h"

#include "editor/ShellStyle.h"
#include "engine/parameters/Parameter.h"
#include "engine/parameters/ParameterUnits.h"
#include "ui/framework/containers/HostParameterGesture.h"
#include "ui/lookandfeel/UIColours.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace
{
const juce::Colour panelBoxBackground{0xff252525};
constexpr float panelTitleFontFraction = 0.25f;
constexpr float panelTextFontFraction = 0.2f;
// Unit codes beyond the named ones that show a unit.
constexpr int panelAngleUnit = 11;
} // namespace

ControlEditorParameter::ControlEditorParameter()
{
    titleLabel.setColour(juce::Label::textColourId, UIColours::white);
    titleLabel.setJustificationType(juce::Justification::centred);
    unitLabel.setColour(juce::Label::textColourId, UIColours::white);
    unitLabel.setJustificationType(juce::Justification::centredLeft);

    valueBox.setLookAndFeel(&lookAndFeel);
    valueBox.setColour(juce::TextEditor::backgroundColourId, panelBoxBackground);
    valueBox.setColour(juce::TextEditor::outlineColourId, UIColours::white);
    valueBox.setColour(juce::TextEditor::focusedOutlineColourId, UIColours::accent);
    valueBox.setColour(juce::TextEditor::textColourId, UIColours::white);
    valueBox.setSelectAllWhenFocused(true);
    valueBox.onReturnKey = [this] { applyText(); };

    okButton.setLookAndFeel(&lookAndFeel);
    okButton.setColour(juce::TextButton::buttonColourId, panelBoxBackground);
    okButton.setColour(juce::TextButton::textColourOnId, UIColours::accent);
    okButton.setColour(juce::TextButton::buttonOnColourId, UIColours::background);
    okButton.onClick = [this] { applyText(); };

    resetButton.setLookAndFeel(&lookAndFeel);
    resetButton.setColour(juce::TextButton::buttonColourId, panelBoxBackground);
    resetButton.setColour(juce::TextButton::textColourOnId, UIColours::mutedGrey);
    resetButton.setColour(juce::TextButton::buttonOnColourId, UIColours::background);
    resetButton.onClick = [this] { resetToDefault(); };

    addAndMakeVisible(titleLabel);
    addAndMakeVisible(valueBox);
    addAndMakeVisible(okButton);
    addAndMakeVisible(resetButton);
    addAndMakeVisible(unitLabel);
}

ControlEditorParameter::~ControlEditorParameter()
{
    valueBox.setLookAndFeel(nullptr);
    okButton.setLookAndFeel(nullptr);
    resetButton.setLookAndFeel(nullptr);
}

juce::String ControlEditorParameter::unitTextFor(const Parameter& shown)
{
    switch (shown.unit)
    {
    case ParameterUnit::percent:
        return "%";
    case ParameterUnit::seconds:
        return "s";
    case ParameterUnit::milliseconds:
        return "ms";
    case ParameterUnit::degrees:
    case panelAngleUnit:
        return juce::String::fromUTF8("\xc2\xb0");
    case ParameterUnit::rate:
        // A rate shows Hz when flagged rateInHertz and ms otherwise, matching showsRateAsPeriod.
        return (shown.flags & ParameterFlag::rateInHertz) != 0 ? "Hz" : "ms";
    case ParameterUnit::hertz:
        return "Hz";
    case ParameterUnit::noUnit:
        return "st";
    case ParameterUnit::decibels:
        return "dB";
    default:
        return {};
    }
}

juce::String ControlEditorParameter::formatValue(float value)
{
    // The classic locale keeps a dot as the decimal separator whatever the user's locale, so
    // formatValue and parseValue agree. Default precision gives six significant digits, so
    // 1234.5678 shows as 1234.57.
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << value;
    return stream.str();
}

std::optional<float> ControlEditorParameter::parseValue(const juce::String& text)
{
    // Leading spaces are skipped, and reading stops at the first character that cannot continue
    // the number, so "12 ms" parses as 12.
    std::istringstream stream(text.trimStart().toStdString());
    stream.imbue(std::locale::classic());
    float value = 0.0f;
    if (!(stream >> value) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool ControlEditorParameter::showsRateAsPeriod() const
{
    // True only for a rate without the rateInHertz flag. Such a value is shown as a period of 1000
    // / value.
    const Parameter* parameter = entry.parameter;
    return parameter != nullptr && parameter->unit == ParameterUnit::rate &&
           (parameter->flags & ParameterFlag::rateInHertz) == 0;
}

void ControlEditorParameter::setEntry(const EditedControlEntry& edited)
{
    hostParameter = edited.hostParameter;
    entry = edited.entry;
    state = edited.state;
    if (hostParameter == nullptr)
        return;

    // The real parameter value. A rate of 4 shown as a period becomes 1000 / 4 = 250.
    float value = hostParameter->convertFrom0to1(hostParameter->getValue());
    if (showsRateAsPeriod())
        value = 1000.0f / value;

    // With a custom range the value is taken as normalised and mapped by the entry's function or
    // linearly. Range 20 to 200 and 0.5 gives 110.
    if (entry.hasCustomRange)
    {
        if (entry.fromNormalised != nullptr)
            entry.fromNormalised(entry.rangeStart, entry.rangeEnd, &value, 1);
        else
            value = (entry.rangeEnd - entry.rangeStart) * value + entry.rangeStart;
    }

    valueBox.setText(formatValue(value), juce::sendNotification);
    titleLabel.setText(entry.title, juce::dontSendNotification);
    // A custom range's own unit text wins. Otherwise the parameter's unit is shown, or nothing.
    const bool customUnit = entry.hasCustomRange && entry.unitText.isNotEmpty();
    unitLabel.setText(customUnit ? entry.unitText
                                 : (entry.parameter != nullptr ? unitTextFor(*entry.parameter) : juce::String()),
                      juce::dontSendNotification);
    valueBox.toFront(true);
}

void ControlEditorParameter::applyText()
{
    // Text that is no number leaves the value as it is: "abc" must not become 0 % mix.
    if (auto typed = parseValue(valueBox.getText()); typed.has_value() && hostParameter != nullptr)
    {
        float value = *typed;
        // The same inversion as in setEntry: typing 250 for a period gives 4.
        if (showsRateAsPeriod())
            value = 1000.0f / value;
        if (entry.hasCustomRange)
        {
            const float start = entry.rangeStart;
            const float end = entry.rangeEnd;
            if (entry.toNormalised != nullptr)
                entry.toNormalised(start, end, &value, 1);
            else
                value = end != start ? (value - start) / (end - start) : 0.0f;
        }
        assign(value);
    }
    // The overlay closes whether or not the text was accepted.
    closeOverlay();
}

void ControlEditorParameter::resetToDefault()
{
    if (hostParameter != nullptr)
    {
        // The custom-range default is assigned as it stands, without range conversion.
        if (entry.hasCustomRange)
            assign(entry.defaultValue);
        else if (entry.parameter != nullptr)
            assign(entry.parameter->defaultValue);
    }
    closeOverlay();
}

void ControlEditorParameter::assign(float value)
{
    const auto& range = hostParameter->getNormalisableRange();
    const float current = hostParameter->convertFrom0to1(hostParameter->getValue());
    // Non-finite values, such as 1000 / 0 from a typed period of 0, are dropped, as are values
    // equal to the current one.
    if (!std::isfinite(value) || juce::approximatelyEqual(value, current))
        return;
    // Clamped into the range first, then snapped to it. 150 on 0 to 100 becomes 100.
    const float snapped = range.snapToLegalValue(juce::jlimit(range.start, range.end, value));
    // A value that snaps onto the current one would reach the host as an empty gesture.
    if (hostParameter->convertTo0to1(snapped) == hostParameter->getValue())
        return;
    HostParameterGesture::writeOnce(state, hostParameter, snapped);
}

void ControlEditorParameter::closeOverlay()
{
    if (delegate != nullptr)
        delegate->close();
}

void ControlEditorParameter::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // Three equal bands. The top is the title. The middle holds the value box over half the width,
    // the unit over a sixth and OK over a third. The bottom is reset at full width. Gaps are 4
    // pixels.
    titleLabel.setBounds(0, 0, w, h / 3);
    valueBox.setBounds(4, h / 3 + 4, 3 * w / 6 - 4, h / 3 - 8);
    unitLabel.setBounds(3 * w / 6 + 4, h / 3 + 4, w / 6 - 4, h / 3 - 8);
    okButton.setBounds(4 * w / 6 + 4, h / 3 + 4, 2 * w / 6 - 8, h / 3 - 8);
    resetButton.setBounds(4, 2 * h / 3 + 4, w - 8, h / 3 - 8);

    const auto height = static_cast<float>(h);
    // Fonts scale with the panel height: a 120-pixel panel gets a 30-pixel title and 24-pixel
    // text.
    titleLabel.setFont(ShellStyle::lightFontOfHeight(panelTitleFontFraction * height));
    unitLabel.setFont(ShellStyle::lightFontOfHeight(panelTextFontFraction * height));
    // applyFontToAllText also restyles the text already in the box, which setFont alone would
    // leave as it was.
    valueBox.applyFontToAllText(ShellStyle::lightFontOfHeight(panelTextFontFraction * height));
}
