/*
 * Tests the processor's saved state. The state is wrapped as a 4-byte tag, a 32-bit little-endian
 * count and XML text ending in a zero byte. The tests cover the byte-for-byte golden default
 * chunk, round trips of parameters, preset name and modified flag, preset names that are unknown,
 * too long or not Unicode, malformed and hostile data that must change nothing or be clamped, and
 * a restore whose thread is cancelled. Most tests save a processor that differs from a fresh one,
 * restore the state into another instance, and compare values, preset name and the next saved
 * bytes.
 */
#include "ProcessorTestSupport.h"
#include "engine/parameters/ChorusParameterList.h"
#include "presets/PresetFolders.h"
#include "presets/PresetText.h"
#include "files/Utf8Check.h"
#include "support/CancelledThread.h"
#include "support/GoldenFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace
{
using namespace processor_test;

class SavedStateTest : public testing::Test
{
protected:
    // A processor whose parameters, preset and modified flag all differ from a fresh one's.
    static std::unique_ptr<ChorusProcessor> makeChangedProcessor()
    {
        auto processor = std::make_unique<ChorusProcessor>();
        // Selecting Bright and then automating four parameters leaves the preset marked modified,
        // which the round-trip tests check first.
        EXPECT_TRUE(processor->presetManager->selectPresetByName("Bright", true));
        automate(*processor, "DelayTime", 21.5f);
        automate(*processor, "DelayLineCount", 2.0f);
        automate(*processor, "EqualDepths", 0.0f);
        automate(*processor, "ModulationRate", 3.3f);
        return processor;
    }

    static juce::String currentPresetName(ChorusProcessor& processor)
    {
        const auto* preset = processor.presetManager->getCurrentPreset();
        return preset != nullptr ? preset->name : juce::String("<none>");
    }
};

TEST_F(SavedStateTest, WrapperAndRootRightAfterConstruction)
{
    ChorusProcessor processor;
    const auto block = savedState(processor);
    const auto* bytes = static_cast<const uint8_t*>(block.getData());
    // More than 9 bytes are needed: 4 for the tag, 4 for the count and 1 for the final zero.
    ASSERT_GT(block.getSize(), 9u);
    EXPECT_EQ(std::memcmp(bytes, "VC2!", 4), 0);
    // The count is little-endian and covers what lies between the 8-byte header and the final
    // zero, so a 1009-byte block holds a count of 1000.
    const uint32_t count = bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | (static_cast<uint32_t>(bytes[7]) << 24);
    EXPECT_EQ(count, block.getSize() - 9);
    EXPECT_EQ(bytes[block.getSize() - 1], 0);

    const auto xml = unwrapStateXml(block);
    ASSERT_NE(xml, nullptr);
    // A fresh state names RAINBOW, unmodified, with 14 children, and each host parameter is found
    // among them by its id.
    EXPECT_EQ(xml->getTagName(), "Parameters");
    EXPECT_EQ(xml->getStringAttribute("PresetName"), "RAINBOW");
    EXPECT_EQ(xml->getStringAttribute("HasPresetBeenModified"), "0");
    EXPECT_EQ(xml->getNumChildElements(), 14);
    for (auto* parameter : processor.getParameters())
    {
        const auto id = dynamic_cast<juce::RangedAudioParameter&>(*parameter).paramID;
        EXPECT_NE(xml->getChildByAttribute("id", id), nullptr) << id;
    }
}

// The chunk a host stores for a fresh instance (the default preset, unmodified), kept byte for
// byte: projects saved by earlier builds must keep loading.
TEST_F(SavedStateTest, DefaultStateMatchesTheGoldenChunk)
{
    ChorusProcessor fresh;
    const auto chunk = savedState(fresh);
    const auto golden = test_support::goldenFile("DefaultState.vc2");
    // When golden files are being regenerated, the fresh chunk is written first, so the comparison
    // below passes against it.
    if (test_support::regeneratingGoldenFiles())
    {
        ASSERT_TRUE(golden.replaceWithData(chunk.getData(), chunk.getSize()));
    }

    juce::MemoryBlock goldenChunk;
    ASSERT_TRUE(golden.loadFileAsData(goldenChunk));
    EXPECT_EQ(chunk, goldenChunk) << chunk.toString();

    const auto changed = makeChangedProcessor();
    // Restoring the golden chunk into a changed processor must bring back the default values,
    // preset and unmodified flag, and the next save must give the same bytes.
    restore(*changed, goldenChunk);
    EXPECT_EQ(allValues(*changed), allValues(fresh));
    EXPECT_EQ(currentPresetName(*changed), "RAINBOW");
    EXPECT_FALSE(changed->presetManager->presetModified);
    EXPECT_EQ(savedState(*changed), goldenChunk);
}

// The numbers inside the golden chunk, checked apart from the code that writes them: the default
// preset, read from its own file, as the host parameters of the parameter list hold it: every
// host parameter once, inside its range, at the preset's value.
TEST_F(SavedStateTest, GoldenDefaultStateHoldsTheDefaultPresetsValues)
{
    juce::MemoryBlock goldenChunk;
    ASSERT_TRUE(test_support::goldenFile("DefaultState.vc2").loadFileAsData(goldenChunk));
    const auto golden = unwrapStateXml(goldenChunk);
    ASSERT_NE(golden, nullptr);
    EXPECT_EQ(golden->getStringAttribute("PresetName"), "RAINBOW");
    EXPECT_EQ(golden->getStringAttribute("HasPresetBeenModified"), "0");

    // A property list of key and number pairs.
    const auto presetFile = test_support::factoryPresetFile("Rainbow.chprs");
    const auto preset = juce::parseXML(presetFile);
    ASSERT_NE(preset, nullptr) << presetFile.getFullPathName();
    const auto* dict = preset->getChildByName("dict");
    ASSERT_NE(dict, nullptr);
    std::map<juce::String, double> presetValues;
    // Each <key> is paired with the element right after it, and only <real> values are taken; a
    // key followed by anything else is skipped.
    for (const auto* key = dict->getChildByName("key"); key != nullptr; key = key->getNextElementWithTagName("key"))
        if (const auto* number = key->getNextElement(); number != nullptr && number->hasTagName("real"))
            presetValues[key->getAllSubText()] = number->getAllSubText().getDoubleValue();

    ChorusParameterList list;
    ChorusProcessor fresh;
    int children = 0;
    // Only PARAM children are counted, so any other child element leaves the total unchanged.
    for (const auto* child : golden->getChildIterator())
        children += child->hasTagName("PARAM") ? 1 : 0;
    EXPECT_EQ(children, static_cast<int>(list.orderedParameters().size()));
    for (const auto* parameter : list.orderedParameters())
    {
        const juce::String id(parameter->id);
        const auto* stored = golden->getChildByAttribute("id", id);
        if (stored == nullptr)
        {
            ADD_FAILURE() << id << " is missing";
            continue;
        }
        // A missing or unreadable value reads as NaN, which fails both range checks below.
        const double value = stored->getDoubleAttribute("value", std::numeric_limits<double>::quiet_NaN());
        EXPECT_GE(value, parameter->minimum) << id;
        EXPECT_LE(value, parameter->maximum) << id;
        ASSERT_EQ(presetValues.count(id), 1u) << id;
        // The host keeps a normalised float: the preset's number comes back as its nearest step.
        auto& host = hostParameter(fresh, id);
        const auto expected = host.convertFrom0to1(host.convertTo0to1(static_cast<float>(presetValues[id])));
        // The tolerance is 1e-6 relative for values larger than 1 in size and 1e-6 absolute below
        // that.
        EXPECT_NEAR(value, expected, 1e-6 * std::max(1.0, std::abs(value))) << id;
    }
}

TEST_F(SavedStateTest, RoundTripReproducesParametersPresetAndModifiedFlag)
{
    const auto original = makeChangedProcessor();
    ASSERT_TRUE(original->presetManager->presetModified);
    const auto block = savedState(*original);

    ChorusProcessor restored;
    // An undoable Feedback change is made first; after the restore nothing may be left to undo.
    restored.undoManager.beginNewTransaction();
    automate(restored, "Feedback", 0.5f);
    restore(restored, block);

    EXPECT_EQ(allValues(restored), allValues(*original));
    EXPECT_EQ(currentPresetName(restored), "BRIGHT");
    EXPECT_EQ(restored.presetManager->currentPresetName, "BRIGHT");
    EXPECT_TRUE(restored.presetManager->presetModified);
    // The named preset is only selected, not loaded again over the restored values.
    EXPECT_FLOAT_EQ(valueOf(restored, "DelayTime"), 21.5f);
    EXPECT_FALSE(restored.undoManager.canUndo());
    // The restore also leaves a kernel reset pending.
    EXPECT_TRUE(restored.kernel->resetPending);
}

TEST_F(SavedStateTest, UnmodifiedFlagIsRestoredAfterTheParameterChanges)
{
    ChorusProcessor original;
    ASSERT_TRUE(original.presetManager->selectPresetByName("Bright", true));
    ASSERT_FALSE(original.presetManager->presetModified);

    ChorusProcessor restored;
    // The parameter changes a restore makes would mark the preset modified, yet the flag from the
    // state must still read false.
    restore(restored, savedState(original));
    EXPECT_FALSE(restored.presetManager->presetModified);
    EXPECT_EQ(currentPresetName(restored), "BRIGHT");
}

TEST_F(SavedStateTest, SaveRestoreSaveIsByteIdentical)
{
    const auto original = makeChangedProcessor();
    const auto first = savedState(*original);

    ChorusProcessor other;
    restore(other, first);
    // Both another instance and the same instance must save exactly the bytes they were restored
    // from.
    EXPECT_EQ(savedState(other), first);

    restore(*original, first);
    EXPECT_EQ(savedState(*original), first);
}

TEST_F(SavedStateTest, NoCurrentPresetIsSavedAsDefaultAndRestoresTheDefaultPreset)
{
    ChorusProcessor processor;
    auto& manager = *processor.presetManager;
    ASSERT_TRUE(manager.savePreset("Gone Soon", {}));
    ASSERT_TRUE(manager.selectPresetByName("Gone Soon", true));
    // Deleting the selected user preset leaves no preset current.
    ASSERT_TRUE(manager.deletePreset(manager.getCurrentPreset()));
    ASSERT_EQ(manager.getCurrentPreset(), nullptr);

    const auto block = savedState(processor);
    // With no current preset the state stores "Default", which restores as the DEFAULT preset.
    EXPECT_EQ(unwrapStateXml(block)->getStringAttribute("PresetName"), "Default");

    ChorusProcessor restored;
    restore(restored, block);
    EXPECT_EQ(currentPresetName(restored), "DEFAULT");
}

TEST_F(SavedStateTest, UnknownPresetNameKeepsTheCurrentPresetButItsName)
{
    ChorusProcessor source;
    auto xml = unwrapStateXml(savedState(source));
    xml->setAttribute("PresetName", "No Such Preset");
    const auto block = wrapStateXml(*xml);

    ChorusProcessor restored;
    restore(restored, block);
    // An unknown name leaves RAINBOW selected but is kept as the manager's current name.
    EXPECT_EQ(currentPresetName(restored), "RAINBOW");
    EXPECT_EQ(restored.presetManager->currentPresetName, "No Such Preset");
}

// A name longer than any file name names no preset: only as much as a file name holds is kept.
TEST_F(SavedStateTest, PresetNameIsCutToTheLongestPresetName)
{
    ChorusProcessor source;
    auto xml = unwrapStateXml(savedState(source));
    xml->setAttribute("PresetName", juce::String::repeatedString("Bright", 10000));
    ChorusProcessor restored;
    restore(restored, wrapStateXml(*xml));

    // The kept name is the first PresetText::longestName characters; no preset carries it, so
    // RAINBOW stays current.
    EXPECT_EQ(restored.presetManager->currentPresetName,
              juce::String::repeatedString("Bright", 10000).substring(0, PresetText::longestName));
    EXPECT_EQ(currentPresetName(restored), "RAINBOW");
}

// File names as broken sync tools and network shares leave them: printable characters, characters
// of two to four bytes, control characters, and byte sequences that are no Unicode (a lone
// surrogate, a code point above U+10FFFF, a five-byte form, stray and overlong bytes).
std::string randomPresetFileName(std::mt19937& random)
{
    static const char* const pieces[] = {"a", "Z", "7", " ", "&", "<", "\"", "'", "%", "~", "\t", "\x01",
                                         "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x8E\xB5", "\xEF\xBF\xBF",
                                         "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "\x80", "\xFF",
                                         "\xC0\xBC"};
    // A prefix of its own keeps the names apart from the factory presets and other tests' files.
    std::string name = "Rt";
    // One to six random pieces follow the prefix; the same seed always gives the same sequence of
    // names.
    for (auto count = random() % 6 + 1; count > 0; --count)
        name += pieces[random() % std::size(pieces)];
    return name;
}

// Removes the files it was given, whatever ends the test.
struct RawFiles
{
    ~RawFiles()
    {
        // unlink's result is ignored, so a path that was never created or is already gone does no
        // harm.
        for (const auto& path : paths)
            ::unlink(path.c_str());
    }
    std::vector<std::string> paths;
};

// Every state the plug-in saves with a listed user preset selected restores that preset and its
// sound; a file whose name is not Unicode stays out of the list (its name could not be written
// into a state the plug-in reads again).
TEST_F(SavedStateTest, EveryListedUserPresetRestoresWhenSelected)
{
    const auto folder = PresetFolders().userPresetFolder();
    ASSERT_TRUE(folder.isDirectory());
    std::mt19937 random(32);
    std::set<std::string> names;
    // The set drops duplicates, and the loop runs until 60 distinct names exist.
    while (names.size() < 60)
        names.insert(randomPresetFileName(random));

    RawFiles files;
    std::set<juce::String> unicodeNames;
    for (const auto& name : names)
    {
        // Each file sets DryWet to its own index, so the presets differ in value and a wrong
        // restore shows in the comparison.
        const auto document = "<plist><dict><key>DryWet</key><real>" + std::to_string(files.paths.size())
                              + "</real></dict></plist>";
        // The path is built from raw bytes and opened with open(), so byte sequences that are not
        // Unicode reach the file system as they are.
        files.paths.push_back(folder.getFullPathName().toStdString() + "/" + name + ".chprs");
        const int file = ::open(files.paths.back().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(file, 0) << name;
        ASSERT_EQ(::write(file, document.data(), document.size()), static_cast<ssize_t>(document.size()));
        ::close(file);
        // Only names that are valid UTF-8 are expected in the list, under the name
        // PresetText::toPresetName gives them.
        if (Utf8Check::isValid(name))
            unicodeNames.insert(PresetText::toPresetName(juce::String::fromUTF8(name.data(), static_cast<int>(name.size()))));
    }
    // Requiring more than 10 valid names and at least one invalid name makes sure both kinds are
    // really exercised.
    ASSERT_GT(unicodeNames.size(), 10u);
    ASSERT_LT(unicodeNames.size(), names.size());

    ChorusProcessor source;
    ChorusProcessor restored;
    std::set<juce::String> listed;
    for (auto* preset : source.presetManager->getPresets())
    {
        // Factory presets and other user presets are skipped; the test's prefix appears as RT in
        // listed names.
        if (preset->kind != PresetKind::user || !preset->name.startsWith("RT"))
            continue;
        listed.insert(preset->name);
        ASSERT_TRUE(source.presetManager->loadPreset(preset)) << preset->name;
        const auto block = savedState(source);
        // Selecting Bright first means the preset can only come from the restore, never from an
        // earlier selection.
        ASSERT_TRUE(restored.presetManager->selectPresetByName("Bright", true));
        restore(restored, block);
        EXPECT_EQ(allValues(restored), allValues(source)) << preset->name;
        EXPECT_EQ(restored.presetManager->currentPresetName, preset->name);
        EXPECT_EQ(currentPresetName(restored), preset->name);
    }
    // The listed set must equal the valid names exactly: every Unicode name is listed and no other
    // name is.
    EXPECT_EQ(listed, unicodeNames);
}

// One named malformed state for MalformedStatesChangeNothing.
struct GarbageCase
{
    std::string name;
    juce::MemoryBlock data;
};

juce::MemoryBlock bytesOf(std::initializer_list<uint8_t> bytes)
{
    return {std::data(bytes), bytes.size()};
}

// Overwrites bytes 4 to 7 with the count in little-endian order, so 0x80000010 becomes 10 00 00
// 80; the block must hold at least 8 bytes.
juce::MemoryBlock withCount(juce::MemoryBlock block, uint32_t count)
{
    auto* bytes = static_cast<uint8_t*>(block.getData());
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = static_cast<uint8_t>(count >> (8 * i));
    return block;
}

std::vector<GarbageCase> garbageCases()
{
    ChorusProcessor source;
    const auto valid = savedState(source);
    juce::Random random(99);

    juce::MemoryBlock eightRandomBytes(8);
    random.fillBitsRandomly(eightRandomBytes.getData(), 8);
    // A 1 MiB block of random bytes with the real tag and a count matching its size, so only its
    // content is wrong.
    juce::MemoryBlock noiseAfterMagic(1 << 20);
    random.fillBitsRandomly(noiseAfterMagic.getData(), noiseAfterMagic.getSize());
    noiseAfterMagic.copyFrom("VC2!", 0, 4);
    noiseAfterMagic = withCount(noiseAfterMagic, static_cast<uint32_t>(noiseAfterMagic.getSize() - 9));
    const juce::MemoryBlock truncated(valid.getData(), valid.getSize() / 2);

    // The cases cover short and empty input, a wrong tag, a wrong root element, data cut off in
    // the middle, counts that disagree with the data, and noise behind a correct header.
    return {
        {"EightRandomBytes", eightRandomBytes},
        {"Empty", {}},
        {"MagicOnly", bytesOf({'V', 'C', '2', '!'})},
        {"WrongMagic", bytesOf({'V', 'C', '2', '?', 3, 0, 0, 0, '<', 'a', '/', '>', 0})},
        {"WrongRootTag", wrapStateText("<Foo PresetName=\"BRIGHT\"><PARAM id=\"DryWet\" value=\"0\"/></Foo>")},
        {"TruncatedInTheMiddle", truncated},
        {"CountLongerThanTheTruncatedData", withCount(truncated, static_cast<uint32_t>(valid.getSize()))},
        {"CountZero", withCount(valid, 0)},
        {"CountWithTopBitSet", withCount(valid, 0x80000010u)},
        {"MegabyteOfNoise", noiseAfterMagic},
    };
}

TEST_F(SavedStateTest, MalformedStatesChangeNothing)
{
    for (const auto& testCase : garbageCases())
    {
        SCOPED_TRACE(testCase.name);
        // Each case gets a new changed processor, so one case cannot affect the next.
        const auto processor = makeChangedProcessor();
        const auto valuesBefore = allValues(*processor);
        const auto stateBefore = savedState(*processor);

        processor->setStateInformation(testCase.data.getData(), static_cast<int>(testCase.data.getSize()));

        EXPECT_EQ(allValues(*processor), valuesBefore);
        EXPECT_EQ(currentPresetName(*processor), "BRIGHT");
        EXPECT_TRUE(processor->presetManager->presetModified);
        EXPECT_EQ(savedState(*processor), stateBefore);
        // The user is told, once; a host that hands over nothing asked for nothing.
        const auto told = processor->takeRefusedStateMessage();
        if (testCase.data.isEmpty())
            EXPECT_TRUE(told.isEmpty()) << told;
        else
            EXPECT_EQ(told, "The saved session could not be read and was not loaded; the plug-in kept its current "
                            "values (preset \"BRIGHT\").");
        // Taking the message clears it, so a second take is empty.
        EXPECT_TRUE(processor->takeRefusedStateMessage().isEmpty());
    }
}

// Waits, at the first parameter change the restore makes on the host's thread, to be cancelled.
class CancelAtTheFirstChange : public juce::AudioProcessorListener
{
public:
    explicit CancelAtTheFirstChange(const std::function<void()>& waitToBeCancelled) : wait(waitToBeCancelled) {}

    // exchange(true) returns false only on the first call, so only the first change waits and the
    // later ones from the same restore pass straight through.
    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override
    {
        if (!waited.exchange(true))
            wait();
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}

private:
    // Only a reference is held, so the function passed in must outlive the listener.
    const std::function<void()>& wait;
    std::atomic<bool> waited{false};
};

// A host that cancels the thread restoring a session sees the thread end as cancelled, rather
// than the process end; the processor goes on taking states and the editor's changes.
TEST_F(SavedStateTest, ARestoreWhoseThreadIsCancelledEndsTheThreadOnly)
{
    const auto source = makeChangedProcessor();
    const auto state = savedState(*source);
    ChorusProcessor processor;

    EXPECT_TRUE(test_support::CancelledThread::endsCancelled([&](const auto& waitToBeCancelled) {
        CancelAtTheFirstChange listener(waitToBeCancelled);
        processor.addListener(&listener);
        // Taken off however the call ends.
        const struct Detach
        {
            ChorusProcessor& processor;
            CancelAtTheFirstChange& listener;
            ~Detach() { processor.removeListener(&listener); }
        } detach{processor, listener};
        restore(processor, state);
    }));

    // After the cancelled restore the processor still accepts pending changes, and a full restore
    // on this thread gives the source's values.
    EXPECT_TRUE(processor.acceptsPendingChanges.load());
    restore(processor, state);
    EXPECT_EQ(allValues(processor), allValues(*source));
}

TEST_F(SavedStateTest, NullDataChangesNothing)
{
    const auto processor = makeChangedProcessor();
    const auto before = savedState(*processor);
    // A null pointer with a positive size and a real pointer with a negative size must both be
    // ignored.
    processor->setStateInformation(nullptr, 100);
    processor->setStateInformation(before.getData(), -5);
    EXPECT_EQ(savedState(*processor), before);
}

// Values a damaged or hand-made state may carry for every parameter.
class HostileValueTest : public SavedStateTest, public testing::WithParamInterface<const char*>
{
};

TEST_P(HostileValueTest, NeverMakesTheOutputNonFinite)
{
    auto processor = makePreparedProcessor();
    // Every host parameter gets the same hostile value text, so each parameter's reading of it is
    // tried.
    juce::String xmlText = "<Parameters PresetName=\"RAINBOW\" HasPresetBeenModified=\"1\">";
    for (auto* parameter : processor->getParameters())
        xmlText << "<PARAM id=\"" << dynamic_cast<juce::RangedAudioParameter&>(*parameter).paramID << "\" value=\""
                << GetParam() << "\"/>";
    xmlText << "</Parameters>";
    restore(*processor, wrapStateText(xmlText));

    for (auto* parameter : processor->getParameters())
    {
        auto& ranged = dynamic_cast<juce::RangedAudioParameter&>(*parameter);
        const float value = valueOf(*processor, ranged.paramID);
        EXPECT_TRUE(std::isfinite(value)) << ranged.paramID;
        // The stored value must be finite and lie inside the parameter's range in its own units.
        EXPECT_GE(value, ranged.getNormalisableRange().start) << ranged.paramID;
        EXPECT_LE(value, ranged.getNormalisableRange().end) << ranged.paramID;
        EXPECT_TRUE(std::isfinite(parameter->getValue())) << ranged.paramID;
    }

    auto audio = testSignal(2, 24000);
    render(*processor, audio, 512);
    EXPECT_TRUE(allFinite(audio));

    // What is saved next is a state any host can read back.
    const auto xml = unwrapStateXml(savedState(*processor));
    // Every saved value must read back as a finite number; a missing one reads as NaN and fails.
    for (auto* child : xml->getChildIterator())
        EXPECT_TRUE(std::isfinite(child->getDoubleAttribute("value", std::numeric_limits<double>::quiet_NaN())))
            << child->getStringAttribute("id");
}

struct HostileValue
{
    const char* name;
    const char* text;
};

// Each entry gives a case name and the value text; 1e39 lies beyond the float range, while 1e30
// fits in a float but is far outside the parameters' ranges.
const HostileValue hostileValues[] = {
    {"nan", "nan"},   {"NaN", "NaN"},         {"inf", "inf"},     {"minusInf", "-inf"},
    {"e39", "1e39"},  {"minusE39", "-1e39"},  {"e30", "1e30"},    {"minusE30", "-1e30"},
    {"text", "abc"},  {"numberThenText", "12abc"}, {"empty", ""}, {"blank", "   "},
};

std::string hostileValueName(const testing::TestParamInfo<const char*>& testInfo)
{
    // The index matches the hostileValues entry because the list of values below is built from
    // that array in the same order.
    return hostileValues[testInfo.index].name;
}

INSTANTIATE_TEST_SUITE_P(Values, HostileValueTest,
                         testing::ValuesIn([] {
                             std::vector<const char*> texts;
                             for (const auto& value : hostileValues)
                                 texts.push_back(value.text);
                             return texts;
                         }()),
                         hostileValueName);

TEST_F(SavedStateTest, OutOfRangeValuesAreClampedAndTextFallsBackToTheDefault)
{
    ChorusProcessor processor;
    restore(processor, wrapStateText("<Parameters PresetName=\"RAINBOW\">"
                                     "<PARAM id=\"DelayTime\" value=\"1e30\"/>"
                                     "<PARAM id=\"InputGain\" value=\"-1e30\"/>"
                                     "<PARAM id=\"DelayLinesOffset\" value=\"abc\"/>"
                                     "<PARAM id=\"ModulationDepthLeft\" value=\"nan\"/>"
                                     "<PARAM id=\"StereoWidth\" value=\"0.25\"/>"
                                     "</Parameters>"));
    // 1e30 clamps to DelayTime's top of 30 and −1e30 to InputGain's bottom of −30; the text gives
    // DelayLinesOffset 1, nan gives ModulationDepthLeft 30, and 0.25 is kept as it is.
    EXPECT_FLOAT_EQ(valueOf(processor, "DelayTime"), 30.0f);
    EXPECT_FLOAT_EQ(valueOf(processor, "InputGain"), -30.0f);
    EXPECT_FLOAT_EQ(valueOf(processor, "DelayLinesOffset"), 1.0f);
    EXPECT_FLOAT_EQ(valueOf(processor, "ModulationDepthLeft"), 30.0f);
    EXPECT_FLOAT_EQ(valueOf(processor, "StereoWidth"), 0.25f);
}
} // namespace
