#include "PresetTestSupport.h"

#include "engine/parameters/ParameterRangeTemplates.h"
#include "engine/parameters/ParameterUnits.h"
#include "presets/FactoryArchive.h"
#include "presets/PresetFiles.h"
#include "presets/PresetParser.h"
#include "presets/PropertyList.h"
#include "support/GoldenFiles.h"

#include <gtest/gtest.h>

namespace
{
using namespace presets_test;
using Strings = std::vector<juce::String>;

using test_support::goldenFile;
using test_support::regeneratingGoldenFiles;

// Shared fixture for the tests below. defaults is built from parameterList in its initialiser, so
// parameterList must stay declared before it.
class PresetParserTest : public testing::Test
{
protected:
    // Parses the text and reads it over the default tree; a refused text reaches readPreset as a
    // null document.
    PresetData read(const juce::String& text) const
    {
        return parser.readPreset(PropertyList::parseText(text).get(), defaults, parameterList);
    }

    // Renders the written document as text. The expected fragments in later tests show two spaces
    // of indent per level and CRLF line ends.
    juce::String write(const juce::ValueTree& state, const Strings& categories = {}) const
    {
        return PropertyList::toDocumentText(*parser.writePreset(state, parameterList, categories));
    }

    ChorusParameterList parameterList;
    juce::ValueTree defaults = makeParameterState(parameterList);
    PresetParser parser;
};

// Starts from the defaults and overrides the fourteen values in the map before writing, so the
// golden file pins down both the key order and the number format.
TEST_F(PresetParserTest, WritesEyesByteForByteLikeTheGoldenFile)
{
    auto state = defaults.createCopy();
    const std::map<juce::String, double> eyes{
        {"DelayLineCount", 4},         {"DelayLinesOffset", 0.928},     {"DelayTime", 13.644},
        {"DryWet", 25.4848},           {"EqualDepths", 1},              {"Feedback", 0.87024},
        {"InputFilterFrequency", 59.9843}, {"InputFilterResonance", -24}, {"InputFilterType", 0},
        {"InputGain", 0},              {"ModulationDepthLeft", 91.6},   {"ModulationDepthRight", 91.6},
        {"ModulationRate", 0.0301073}, {"StereoWidth", 1}};
    for (const auto& [id, value] : eyes)
        setValue(state, id, value);

    // Writing through PresetFiles::writeNew to a real file means the comparison covers the file's
    // bytes, line ends and encoding included, not just the rendered text.
    TemporaryFolder folder;
    const auto written = folder.get().getChildFile("Eyes.chprs");
    ASSERT_TRUE(PresetFiles::writeNew(written, *parser.writePreset(state, parameterList, {})));

    const auto golden = goldenFile("Eyes.chprs");
    // When golden files are being regenerated, the fresh output replaces the golden file, and the
    // byte comparison below then passes by construction.
    if (regeneratingGoldenFiles())
        written.copyFileTo(golden);

    juce::MemoryBlock writtenBytes, goldenBytes;
    ASSERT_TRUE(written.loadFileAsData(writtenBytes));
    ASSERT_TRUE(golden.loadFileAsData(goldenBytes));
    // On a mismatch the written text is printed to help find the difference.
    EXPECT_EQ(writtenBytes, goldenBytes) << written.loadFileAsString();
}

TEST_F(PresetParserTest, EveryFactoryPresetReadsAndWritesBackUnchanged)
{
    FactoryArchive archive(FactoryPresetArchive::data, FactoryPresetArchive::size);
    int presetCount = 0;
    for (int index = 0; index < archive.getNumEntries(); ++index)
    {
        // The archive may hold entries other than presets; only .chprs entries are counted and
        // checked.
        if (!archive.getEntryName(index).endsWith(".chprs"))
            continue;
        ++presetCount;
        const auto stored = archive.readText(index);
        const auto data = read(stored);
        // Categories are read from the stored text separately and handed back to write, because
        // writePreset takes them as an argument rather than from the state. The rewritten text
        // must equal the stored text character for character.
        EXPECT_EQ(write(data.state, PresetParser::readCategories(PropertyList::parseText(stored).get())), stored)
            << archive.getEntryName(index);
    }
    // Expects exactly 48 presets, so an archive that loses entries fails even when every remaining
    // preset round-trips.
    EXPECT_EQ(presetCount, 48);
}

TEST_F(PresetParserTest, ReadsDocumentsOfStandardPropertyListTools)
{
    const auto data = read("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                           "<plist version=\"1.0\">\n<dict>\n"
                           "\t<key>DelayTime</key>\n\t<real>7.6699924468994141</real>\n"
                           "\t<key>DelayLineCount</key>\n\t<integer>2</integer>\n"
                           "\t<key>Categories</key>\n\t<array>\n\t\t<string>Pad</string>\n\t</array>\n"
                           "</dict>\n</plist>\n");

    // The stored value keeps the document's digits as text, not a rounded float.
    EXPECT_EQ(valueOf(data.state, "DelayTime"), "7.6699924468994141");
    // Read as a number, the same value still equals the float nearest to it.
    EXPECT_FLOAT_EQ(static_cast<float>(data.state.getChildWithProperty("id", "DelayTime")["value"]), 7.66999245f);
    EXPECT_EQ(valueOf(data.state, "DelayLineCount"), "2");
    // DryWet is not in the document, so it keeps its default of 50.
    EXPECT_EQ(numberOf(data.state, "DryWet"), 50.0);
}

TEST_F(PresetParserTest, UnlistedParametersTakeTheirDefaultsNotTheirCurrentValues)
{
    // The changed tree is never passed to readPreset; defaults is. So DryWet must come out as 50,
    // not 80, which shows unlisted parameters are reset rather than kept.
    auto current = defaults.createCopy();
    setValue(current, "DryWet", 80);
    const auto data = parser.readPreset(
        PropertyList::parseText("<plist><dict><key>Feedback</key><real>0.5</real><key>DelayTime</key>"
                                "<real>20</real></dict></plist>")
            .get(),
        defaults, parameterList);

    EXPECT_EQ(valueOf(data.state, "Feedback"), "0.5");
    EXPECT_EQ(valueOf(data.state, "DelayTime"), "20");
    EXPECT_EQ(numberOf(data.state, "DryWet"), 50.0);
    // Reading neither adds nor drops children: the result has exactly one child per parameter.
    EXPECT_EQ(data.state.getNumChildren(), defaults.getNumChildren());
}

TEST_F(PresetParserTest, KeysThatNameNoParameterChangeNothing)
{
    // Keys match parameter ids case-sensitively, so "Delaytime" misses "DelayTime"; the empty key
    // and an unknown key match nothing either.
    const auto data = read("<plist><dict><key>Oscilloscope</key><real>3</real>"
                           "<key>Delaytime</key><real>3</real><key></key><real>3</real></dict></plist>");
    EXPECT_TRUE(data.state.isEquivalentTo(defaults));
}

TEST_F(PresetParserTest, IgnoresValuesWithoutTextAndOtherElements)
{
    // An empty real, a date element, and a string given for a numeric parameter each leave the
    // defaults untouched.
    const auto data = read("<plist><dict><key>DryWet</key><real/><key>Feedback</key><date>2020</date>"
                           "<key>DelayTime</key><string>20</string></dict></plist>");
    EXPECT_TRUE(data.state.isEquivalentTo(defaults));
}

// Python's plistlib and other tools write a switch as a boolean.
TEST_F(PresetParserTest, ReadsBooleansAsOneAndZero)
{
    const auto data = read("<plist><dict><key>EqualDepths</key><false/><key>InputFilterType</key><true/>"
                           "<key>NoSuchParameter</key><true/></dict></plist>");
    // false reads as 0 and true as 1; the unknown key with true adds no child, as the count check
    // shows.
    EXPECT_EQ(numberOf(data.state, "EqualDepths"), 0.0);
    EXPECT_EQ(numberOf(data.state, "InputFilterType"), 1.0);
    EXPECT_EQ(data.state.getNumChildren(), defaults.getNumChildren());
}

struct MarkupCase
{
    const char* name;
    std::string text;
    // Otherwise the document is refused and reads as the default state.
    bool readsDryWet10;
};

// Puts before ahead of the root and after behind it, and places inDictionary inside the dictionary
// just ahead of the DryWet = 10 entry that every case looks for.
std::string withDryWet10(const std::string& before, const std::string& inDictionary, const std::string& after = {})
{
    return before + "<plist version=\"1.0\"><dict>" + inDictionary + "<key>DryWet</key><real>10</real></dict></plist>"
           + after;
}

// Gives levels opening tags followed by as many closing ones; for example, 2 gives
// "<array><array></array></array>".
std::string nestedArrays(int levels)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<array>";
    for (int i = 0; i < levels; ++i)
        text += "</array>";
    return text;
}

// Hand-edited presets and later versions add markup around what the plug-in knows: it reads what
// it knows and skips the rest; what is not well-formed, beyond the bounds or defines entities is
// refused.
TEST_F(PresetParserTest, ReadsWhatItKnowsAndSkipsTheRest)
{
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // plist and dict take two levels.
    const int arrayLevels = PropertyList::deepestNesting - 2;
    // Accepted cases must still yield DryWet = 10, which shows the extra markup was skipped and
    // not mistaken for content. Refused cases fall back to the default of 50. The two nesting
    // cases sit exactly at the limit and one level past it.
    const MarkupCase cases[] = {
        {"a comment before the root", withDryWet10(declaration + "<!-- hand-edited -->\n", ""), true},
        {"a comment in the dictionary", withDryWet10("", "<!-- DryWet was 20 -->"), true},
        {"a comment after the root", withDryWet10("", "", "<!-- end -->\n"), true},
        {"a processing instruction after the declaration", withDryWet10(declaration + "<?editor tabs?>", ""), true},
        {"an empty internal subset", withDryWet10(declaration + "<!DOCTYPE plist [ ]>\n", ""), true},
        {"an internal subset with declarations of no entity",
         withDryWet10("<!DOCTYPE plist [<!ELEMENT plist ANY><!ATTLIST plist version CDATA \"1.0\"><!-- x -->]>", ""),
         true},
        {"character data in a value",
         "<plist><dict><key>Dry<![CDATA[Wet]]></key><real><![CDATA[10]]></real></dict></plist>", true},
        {"character data in the dictionary", withDryWet10("", "<![CDATA[<key>DryWet</key><real>20</real>]]>"), true},
        {"an element a later version writes, with its content",
         withDryWet10("", "<key>Extra</key><colour space=\"rgb\"><real>1</real>text</colour>"), true},
        {"text in the dictionary", withDryWet10("", "stray text"), true},
        {"arrays nested to the limit", withDryWet10("", nestedArrays(arrayLevels)), true},
        {"arrays nested beyond the limit", withDryWet10("", nestedArrays(arrayLevels + 1)), false},
        {"unknown elements nested beyond the limit",
         withDryWet10("", "<a>" + nestedArrays(arrayLevels) + "</a>"), false},
        {"an entity declaration", withDryWet10("<!DOCTYPE plist [<!ENTITY e \"10\">]>", ""), false},
        {"a parameter-entity reference", withDryWet10("<!DOCTYPE plist [%e;]>", ""), false},
        {"two document types", withDryWet10("<!DOCTYPE plist><!DOCTYPE plist>", ""), false},
        {"a document type after the root", withDryWet10("", "", "<!DOCTYPE plist>"), false},
        {"a skipped element closed by another name", withDryWet10("", "<colour></color>"), false},
        {"a comment holding \"--\"", withDryWet10("", "<!-- a -- b -->"), false},
        {"a processing instruction left open", withDryWet10("<?editor ", ""), false},
    };
    // Each case checks two things: that parseText refuses exactly the cases marked false, and that
    // readPreset turns a null document into the defaults.
    for (const auto& c : cases)
    {
        // The size is passed explicitly so the whole std::string is converted as UTF-8.
        const auto document = PropertyList::parseText(juce::String::fromUTF8(c.text.data(), static_cast<int>(c.text.size())));
        EXPECT_EQ(document != nullptr, c.readsDryWet10) << c.name;
        const auto data = parser.readPreset(document.get(), defaults, parameterList);
        EXPECT_EQ(numberOf(data.state, "DryWet"), c.readsDryWet10 ? 10.0 : 50.0) << c.name;
    }
}

TEST_F(PresetParserTest, TwoValuesInARowBothApplyToTheKey)
{
    // A second value after the same key also applies, overwriting the first, so DryWet ends at
    // "20".
    const auto data = read("<plist><dict><key>DryWet</key><real>10</real><real>20</real></dict></plist>");
    EXPECT_EQ(valueOf(data.state, "DryWet"), "20");
}

struct BrokenDocumentCase
{
    const char* name;
    const char* text;
};

class BrokenDocument : public PresetParserTest, public testing::WithParamInterface<BrokenDocumentCase>
{
};

// Each broken text must give the default tree and no categories; readCategories receives the null
// document that parseText returns for these texts.
TEST_P(BrokenDocument, ReadsAsTheDefaultState)
{
    EXPECT_TRUE(read(GetParam().text).state.isEquivalentTo(defaults));
    EXPECT_TRUE(PresetParser::readCategories(PropertyList::parseText(GetParam().text).get()).empty());
}

// CaseName names each instance after its name field, so these names must be valid test names.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenDocument,
                         testing::Values(BrokenDocumentCase{"empty", ""},
                                         BrokenDocumentCase{"notXml", "DelayTime=20"},
                                         BrokenDocumentCase{"unclosed", "<plist><dict><key>DryWet</key><real>1"},
                                         BrokenDocumentCase{"rootWithoutChild", "<plist/>"}),
                         CaseName{});

struct CategoriesCase
{
    const char* name;
    const char* dictionary;
    Strings categories;
};

class CategoriesReading : public testing::TestWithParam<CategoriesCase>
{
};

// Wraps the case's dictionary entries in a plist root and reads only the categories.
TEST_P(CategoriesReading, GivesTheLowerCaseCategories)
{
    const auto document = PropertyList::parseText(juce::String("<plist><dict>") + GetParam().dictionary
                                                  + "</dict></plist>");
    EXPECT_EQ(PresetParser::readCategories(document.get()), GetParam().categories);
}

// The cases show categories are lower-cased and kept in order, that empty strings are skipped,
// that only the first Categories array counts, and that arrays under other keys are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, CategoriesReading,
    testing::Values(
        CategoriesCase{"twoInOrder", "<key>Categories</key><array><string>Warm</string><string>PAD</string></array>",
                       {"warm", "pad"}},
        CategoriesCase{"emptyArray", "<key>Categories</key><array></array>", {}},
        CategoriesCase{"emptyElementArray", "<key>Categories</key><array/>", {}},
        CategoriesCase{"emptyString", "<key>Categories</key><array><string/></array>", {}},
        CategoriesCase{"emptyStringSkipped", "<key>Categories</key><array><string/><string>Lead</string></array>",
                       {"lead"}},
        CategoriesCase{"onlyTheFirstArray",
                       "<key>Categories</key><array><string>a</string></array>"
                       "<key>Categories</key><array><string>b</string></array>",
                       {"a"}},
        CategoriesCase{"arrayOfAnotherKey", "<key>Tags</key><array><string>a</string></array>", {}},
        CategoriesCase{"none", "<key>DryWet</key><real>1</real>", {}}),
    CaseName{});

TEST_F(PresetParserTest, WritesCategoriesFirstAndLowerCased)
{
    // Categories are written ahead of every parameter key, here ahead of DelayLineCount, and
    // lower-cased on the way out.
    const auto text = write(defaults, {"Warm", "Pad"});
    EXPECT_TRUE(text.contains("  <dict>\r\n    <key>Categories</key>\r\n    <array>\r\n"
                              "      <string>warm</string>\r\n      <string>pad</string>\r\n    </array>\r\n"
                              "    <key>DelayLineCount</key>\r\n"))
        << text;
    // Reading the written text back gives the same lower-case list.
    EXPECT_EQ(PresetParser::readCategories(PropertyList::parseText(text).get()), (Strings{"warm", "pad"}));
}

TEST_F(PresetParserTest, WritesNoCategoriesKeyWithoutCategories)
{
    EXPECT_FALSE(write(defaults).contains("Categories"));
}

TEST_F(PresetParserTest, EscapesTextLikeTheFrameworkWriter)
{
    // The ampersand, angle brackets and quotes become named entities, while the non-ASCII
    // character becomes a numeric character reference.
    const auto text = write(defaults, {juce::String::fromUTF8("r&b <\"\xc3\xa9\">")});
    EXPECT_TRUE(text.contains("<string>r&amp;b &lt;&quot;&#233;&quot;&gt;</string>")) << text;
}

struct NumberCase
{
    double value;
    const char* text;
};

class RealNumberFormat : public PresetParserTest, public testing::WithParamInterface<NumberCase>
{
};

// The cases show six significant digits, with exponent form at 1e6 and for values below 1e-4. For
// example, 123456.7 is written as "123457", and 59.00002 as a float is written as "59".
TEST_P(RealNumberFormat, WritesSixSignificantDigitsInSinglePrecision)
{
    auto state = defaults.createCopy();
    setValue(state, "DryWet", GetParam().value);
    EXPECT_TRUE(write(state).contains(juce::String("<key>DryWet</key>\r\n    <real>") + GetParam().text
                                      + "</real>\r\n"))
        << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, RealNumberFormat,
                         testing::Values(NumberCase{0.5, "0.5"}, NumberCase{1000000.0, "1e+06"},
                                         NumberCase{0.00001, "1e-05"}, NumberCase{0.0001, "0.0001"},
                                         NumberCase{59.00002, "59"}, NumberCase{-6.477058, "-6.47706"},
                                         NumberCase{123456.7, "123457"}, NumberCase{0.0, "0"}));

TEST_F(PresetParserTest, StateChildrenOfNoParameterAreWrittenAsNumbers)
{
    auto state = defaults.createCopy();
    // The appended child's id names no parameter, yet it is still written, as a real.
    state.appendChild(juce::ValueTree("PARAM").setProperty("id", "Unknown", nullptr).setProperty("value", 2.5, nullptr),
                      nullptr);
    EXPECT_TRUE(write(state).contains("<key>Unknown</key>\r\n    <real>2.5</real>"));
}

// A list with one parameter stored as display text and one that names other parameters.
class TextParameterList : public ParameterList
{
public:
    // Two parameters. Mode, at position 0, is built from a template marked storedAsText with six
    // choice names. Target, at position 1, is built from another template with its maximum set to
    // 2 and three links.
    TextParameterList() : ParameterList(2)
    {
        auto templates = makeParameterRangeTemplates();
        auto mode = templates[27];
        mode.flags |= ParameterFlag::storedAsText;
        mode.choiceNames = {"Sine", "Triangle", "Saw", "Square", "Noise", "Random"};
        addParameter(0, "Mode", mode, 0.0f);

        auto target = templates[3];
        target.maximum = 2.0f;
        // The third field of each link is the name written for that position; for example, Target
        // = 1 is written as "Regeneration".
        target.links = std::make_shared<ParameterLinks>(ParameterLinks{
            {"DryWet", nullptr, "Mix"}, {"Feedback", nullptr, "Regeneration"}, {"InputGain", nullptr, "Drive"}});
        addParameter(1, "Target", target, 0.0f);
    }
    std::vector<int64_t> getParameterSelection() const override { return {}; }
};

class TextValuesTest : public testing::Test
{
protected:
    TextParameterList parameterList;
    juce::ValueTree defaults = makeParameterState(parameterList);
    PresetParser parser;

    // Wraps the given dictionary entries in a plist root and returns only the resulting state.
    juce::ValueTree read(const juce::String& dictionary) const
    {
        return parser
            .readPreset(PropertyList::parseText("<plist><dict>" + dictionary + "</dict></plist>").get(), defaults,
                        parameterList)
            .state;
    }
};

TEST_F(TextValuesTest, WritesDisplayTextAndLinkNames)
{
    auto state = defaults.createCopy();
    // 3.9 is written as "Square", the choice at index 3, so the value is truncated, not rounded to
    // index 4.
    setValue(state, "Mode", 3.9);
    setValue(state, "Target", 1);
    const auto text = PropertyList::toDocumentText(*parser.writePreset(state, parameterList, {}));
    EXPECT_TRUE(text.contains("<key>Mode</key>\r\n    <string>Square</string>")) << text;
    EXPECT_TRUE(text.contains("<key>Target</key>\r\n    <string>Regeneration</string>")) << text;
}

TEST_F(TextValuesTest, LinkPositionOutsideTheListIsWrittenAsANumber)
{
    auto state = defaults.createCopy();
    // Position 7 lies past the three links, so it falls back to a real.
    setValue(state, "Target", 7);
    const auto text = PropertyList::toDocumentText(*parser.writePreset(state, parameterList, {}));
    EXPECT_TRUE(text.contains("<key>Target</key>\r\n    <real>7</real>")) << text;
}

TEST_F(TextValuesTest, ReadsDisplayTextAndLinkNamesBackAsPositions)
{
    // "Random" is choice index 5 and "Drive" is link index 2, so the texts read back as positions
    // 5 and 2.
    const auto state = read("<key>Mode</key><string>Random</string><key>Target</key><string>Drive</string>");
    EXPECT_EQ(valueOf(state, "Mode"), "5");
    EXPECT_EQ(valueOf(state, "Target"), "2");
}

TEST_F(TextValuesTest, UnknownTextsGiveZeroOrNoChange)
{
    auto changed = defaults.createCopy();
    setValue(changed, "Target", 1);
    const auto document = PropertyList::parseText("<plist><dict><key>Mode</key><string>Pulse</string>"
                                                  "<key>Target</key><string>Nothing</string></dict></plist>");
    // The state passed in here is changed, not defaults. An unknown choice text gives Mode 0, but
    // an unknown link name leaves Target at the 1 it had in that state.
    const auto state = parser.readPreset(document.get(), changed, parameterList).state;
    EXPECT_EQ(valueOf(state, "Mode"), "0");
    EXPECT_EQ(numberOf(state, "Target"), 1.0);
}

TEST_F(TextValuesTest, KeepsExtraTextKeys)
{
    // Only keys listed in extraTextKeys are kept. A repeated key keeps its last string ("B"), and
    // the unlisted key "Other" is dropped.
    parser.extraTextKeys = {"Author"};
    const auto data = parser.readPreset(
        PropertyList::parseText("<plist><dict><key>Author</key><string>A</string><key>Author</key>"
                                "<string>B</string><key>Other</key><string>C</string></dict></plist>")
            .get(),
        defaults, parameterList);
    EXPECT_EQ(data.textValues, (std::map<juce::String, juce::String>{{"Author", "B"}}));
}

struct PackInfoCase
{
    const char* name;
    const char* dictionary;
    const char* description;
};

class PackInfoReading : public testing::TestWithParam<PackInfoCase>
{
};

TEST_P(PackInfoReading, DesktopDescriptionWinsInEitherOrder)
{
    PresetParser parser;
    // The plain description is always given. Per case, a desktop description, when present,
    // replaces it whichever comes first.
    const auto info = parser.readPackInfo(
        PropertyList::parseText(juce::String("<plist><dict><key>PackName</key><string>Pack</string>")
                                + GetParam().dictionary + "</dict></plist>")
            .get());
    EXPECT_EQ(info.packName, "Pack");
    EXPECT_EQ(info.packDescription, GetParam().description);
    EXPECT_EQ(info.directoryKind, DirectoryKind::pack);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PackInfoReading,
    testing::Values(PackInfoCase{"plainOnly", "<key>PackDescription</key><string>plain</string>", "plain"},
                    PackInfoCase{"desktopFirst",
                                 "<key>PackDescription_desktop</key><string>desk</string>"
                                 "<key>PackDescription</key><string>plain</string>",
                                 "desk"},
                    PackInfoCase{"desktopLast",
                                 "<key>PackDescription</key><string>plain</string>"
                                 "<key>PackDescription_desktop</key><string>desk</string>",
                                 "desk"},
                    PackInfoCase{"emptyString", "<key>PackDescription</key><string/>", ""}),
    CaseName{});

TEST(PackInfo, MakerKeyAndWebAddress)
{
    PresetParser parser;
    // WebURL is read as a URL, and a lone key with no value after it is enough to mark a maker
    // pack.
    const auto maker = parser.readPackInfo(
        PropertyList::parseText("<plist><dict><key>WebURL</key><string>https://example.com/pack</string>"
                                "<key>ZefrinPack</key></dict></plist>")
            .get());
    EXPECT_TRUE(maker.isMakerPack);
    EXPECT_EQ(maker.webUrl.toString(false), "https://example.com/pack");

    // An empty dictionary gives a pack that is not a maker pack.
    EXPECT_FALSE(parser.readPackInfo(PropertyList::parseText("<plist><dict/></plist>").get()).isMakerPack);
}
} // namespace
