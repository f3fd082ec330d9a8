/*
 * Builds the chorus editor's layout: a 692 by 330 design scalable from 0.8 to 1.5, the logo parsed
 * from embedded SVG, three sections made of columns of cells, one page listing those sections, and
 * one activation rule. The sections are owned here, and the page keeps only raw pointers to them,
 * so the destructor resets the page before the sections. getControlDescriptions maps each
 * parameter index to a caption, a container kind, extra parameters and option names. getPages and
 * getLogoSvg hand out pointers this object keeps owning, while the rule's ownership passes on once
 * getActivationRules has been called.
 */
#include "ui/chorus/ChorusDesign.h"

#include "UIImageData.h"
#include "engine/parameters/ChorusParameterList.h"
#include "ui/framework/design/ContainerKind.h"

namespace
{
namespace cp = ChorusParameter;
namespace kind = ContainerKind;

// Key, rows spanned, row offset and column span; the last member is left empty.
SectionCell cell(int key, float rows, float rowOffset = 0.0f, float columnSpan = 1.0f)
{
    return {key, rows, rowOffset, columnSpan, {}};
}

std::unique_ptr<juce::XmlElement> parseLogo()
{
    // juce::parseXML gives null when the SVG does not parse, and getLogoSvg then returns null.
    return juce::parseXML(juce::String::fromUTF8(UIImageData::ChorusLogo_svg, UIImageData::ChorusLogo_svgSize));
}
} // namespace

ChorusDesign::ChorusDesign()
{
    width = 692;
    height = 330;
    minScale = 0.8f;
    maxScale = 1.5f;
    logo = parseLogo();

    // The filter pad spans two rows and two columns. That is why the filter type in the second
    // column starts at row offset 2, below the part of the pad that reaches into it.
    inputSection = std::make_unique<Section>(
        std::vector<SectionColumn>{
            {{cell(cp::inputFilterFrequency, 2.0f, 0.0f, 2.0f), cell(cp::inputGain, 1.0f)}, 1.0f},
            {{cell(cp::inputFilterType, 1.0f, 2.0f)}, 1.0f},
        },
        "INPUT", juce::Colour(0xff54bd61));
    // The oscilloscope spans two rows across three columns, so the depth-link toggle and the right
    // depth in columns three and four start at row 2, beneath it.
    chorusSection = std::make_unique<Section>(
        std::vector<SectionColumn>{
            {{cell(cp::delayLineCount, 1.0f), cell(cp::delayTime, 1.0f), cell(cp::modulationRate, 1.0f)}, 1.0f},
            {{cell(cp::oscilloscope, 2.0f, 0.0f, 3.0f), cell(cp::modulationDepthLeft, 1.0f)}, 1.0f},
            {{cell(cp::equalDepths, 1.0f, 2.0f)}, 1.0f},
            {{cell(cp::modulationDepthRight, 1.0f, 2.0f)}, 1.0f},
            {{cell(cp::delayLinesOffset, 1.0f), cell(cp::stereoWidth, 1.0f), cell(cp::feedback, 1.0f)}, 1.0f},
        },
        "CHORUS", juce::Colour(0xff00b8f8));
    mixSection = std::make_unique<Section>(std::vector<SectionColumn>{{{cell(cp::dryWet, 1.0f)}, 1.0f}}, "MIX",
                                           juce::Colour(0xff808080));

    // The second values 2, 5 and 1 match the column counts of the input, chorus and mix sections.
    page = std::make_unique<Page>(std::vector<PageEntry>{{inputSection.get(), 2.0f, 0, 1.0f, 0},
                                                         {chorusSection.get(), 5.0f, 0, 1.0f, 0},
                                                         {mixSection.get(), 1.0f, 0, 1.0f, 0}},
                                  "");

    // The offset control stays active only while the line count is 2, 3 or 4.
    delayLinesRule = new ActivationRule({{cp::delayLineCount, {2, 3, 4}, 0}}, {cp::delayLinesOffset});
}

ChorusDesign::~ChorusDesign()
{
    // The page goes first because it points at the sections reset after it.
    page.reset();
    mixSection.reset();
    chorusSection.reset();
    inputSection.reset();
    logo.reset();
    if (!rulesHandedOut)
        delete delayLinesRule;
}

std::vector<ActivationRule*> ChorusDesign::getActivationRules()
{
    // The flag is set on every call, and each call returns the same pointer.
    rulesHandedOut = true;
    return {delayLinesRule};
}

std::vector<Page*> ChorusDesign::getPages()
{
    return {page.get()};
}

std::map<int, ControlDescription> ChorusDesign::getControlDescriptions()
{
    // The filter pad binds the resonance as its extra, which hasRequiredExtras demands for that
    // kind. The link toggle's two options caption its on and off states alike.
    return {
        {cp::dryWet, {"Dry/Wet", kind::slider}},
        {cp::inputGain, {"Gain", kind::knob}},
        {cp::inputFilterFrequency, {"Filter", kind::filterPad, {cp::inputFilterResonance}}},
        {cp::inputFilterType, {"Filter Type", kind::radio, {}, {"lowshelf", "hipass"}}},
        {cp::delayTime, {"Time", kind::knob}},
        {cp::delayLineCount, {"Delay Lines", kind::knob}},
        {cp::delayLinesOffset, {"Offset", kind::knob}},
        {cp::stereoWidth, {"Width", kind::knob}},
        {cp::feedback, {"Feedback", kind::knob}},
        {cp::modulationRate, {"Rate", kind::knob}},
        {cp::equalDepths, {"", kind::onOff, {}, {"=", "="}}},
        {cp::modulationDepthLeft, {"Left Depth", kind::knob}},
        {cp::modulationDepthRight, {"Right Depth", kind::knob}},
        {cp::oscilloscope, {"", kind::multiOscilloscope}},
    };
}

const juce::XmlElement* ChorusDesign::getLogoSvg()
{
    return logo.get();
}
