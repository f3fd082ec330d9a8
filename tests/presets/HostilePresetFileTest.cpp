// Preset files that anyone can make, or that a damaged disk or a sync tool leaves behind, against
// a real preset manager: none may crash, hang or exhaust the creating thread, none is loaded as
// the defaults in silence, and a protected preset is never replaced.
#include "PresetTestSupport.h"

#include "presets/PresetText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
using namespace presets_test;

// Only a guard against a hang: every case ends far sooner when the files are handled safely.
constexpr auto hangGuard = std::chrono::seconds(30);

enum class Operation
{
    load, // the manager is made and the preset, when it is listed, is chosen
    save  // the manager is made and the current sound is saved under the preset's name
};

struct HostileCase
{
    const char* name;
    // Makes the hostile thing at the path of the user preset "name".
    std::function<void(const juce::File&)> make;
    Operation operation;
    // Whether the listing shows it; a listed file must refuse to load with a reason.
    bool listed;
    // Part of the sentence the user is shown.
    const char* reason;
};

juce::String nested(int levels)
{
    juce::String text;
    text.preallocateBytes(static_cast<size_t>(levels) * 7 + 200);
    text << "<plist version=\"1.0\"><dict><key>DryWet</key><real>10</real>";
    for (int i = 0; i < levels; ++i)
        text << "<a>";
    for (int i = 0; i < levels; ++i)
        text << "</a>";
    return text + "</dict></plist>\n";
}

void writeBytes(const juce::File& file, const juce::MemoryBlock& bytes)
{
    ASSERT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize()));
}

// A preset that would load DryWet 10 if it were read.
const juce::String readablePreset = ManagerFixtureBase::presetDocument({"pad"}, {{"DryWet", 10}});

// That preset with numbered pieces in the start tag of its root or at the end of its dictionary,
// to about the size given.
juce::String readablePresetWith(bool inStartTag, std::size_t size, const std::function<juce::String(int)>& piece)
{
    const auto split = inStartTag ? readablePreset.indexOf("<plist") + 6 : readablePreset.lastIndexOf("</dict>");
    juce::MemoryOutputStream middle;
    for (int i = 0; middle.getDataSize() < size; ++i)
        middle << piece(i);
    return readablePreset.substring(0, split) + middle.toString() + readablePreset.substring(split);
}

// Names that sort in descending order: each new one goes to the front of the framework's sorted
// pool of names.
juce::String descendingName(int i)
{
    return "n" + juce::String(99999999 - i);
}

const HostileCase hostileCases[] = {
    {"NestedOneHundredThousandDeep", [](const juce::File& f) { f.replaceWithText(nested(100000)); },
     Operation::load, true, "is damaged"},
    {"EntityThatNamesItself",
     [](const juce::File& f) {
         // The parser expands a document's own entities, with no end when one names itself.
         f.replaceWithText("<?xml version=\"1.0\"?>\n<!DOCTYPE plist [<!ENTITY a \"&xa;\">]>\n"
                           "<plist><dict><key>DryWet</key><real>&a;</real></dict></plist>\n");
     },
     Operation::load, true, "is damaged"},
    {"Fifo", [](const juce::File& f) { ASSERT_EQ(::mkfifo(f.getFullPathName().toRawUTF8(), 0644), 0); },
     Operation::load, false, ""},
    {"LinkToDevZero", [](const juce::File& f) { ASSERT_TRUE(juce::File("/dev/zero").createSymbolicLink(f, true)); },
     Operation::load, false, ""},
    {"LargerThanAnyPreset",
     [](const juce::File& f) {
         // Well-formed and loadable but for its size: 2 MB of comment.
         f.replaceWithText(readablePreset + "<!--" + juce::String::repeatedString("x", 2 << 20) + "-->\n");
     },
     Operation::load, true, "is too large"},
    {"TwentyThousandRootAttributes",
     [](const juce::File& f) {
         // Adding an attribute checks all earlier ones.
         f.replaceWithText(readablePresetWith(true, 200000, [](int i) { return " a" + juce::String(i) + "=\"1\""; }));
     },
     Operation::load, true, "is damaged"},
    {"DescendingElementNames",
     [](const juce::File& f) {
         f.replaceWithText(readablePresetWith(false, 200000, [](int i) { return "<" + descendingName(i) + "/>"; }));
     },
     Operation::load, true, "is damaged"},
    {"DescendingAttributeNames",
     [](const juce::File& f) {
         f.replaceWithText(readablePresetWith(false, 200000, [](int i) {
             juce::String element("<key");
             for (int j = 0; j < 10; ++j)
                 element << " " << descendingName(i * 10 + j) << "=\"1\"";
             return element + ">k</key>";
         }));
     },
     Operation::load, true, "is damaged"},
    {"EntitiesAfterAMegabyteValue",
     [](const juce::File& f) {
         // Within the file size bound; each reference is appended to the whole value read so far.
         f.replaceWithText(readablePresetWith(false, 0, [](int) { return juce::String(); })
                               .replace("</dict>", "<key>Note</key><string>" + juce::String::repeatedString("a", 1000000)
                                                       + juce::String::repeatedString("&amp;", 4096)
                                                       + "</string></dict>"));
     },
     Operation::load, true, "is damaged"},
    {"Truncated", [](const juce::File& f) { f.replaceWithText(readablePreset.substring(0, 60)); }, Operation::load,
     true, "is damaged"},
    {"ZeroBytes", [](const juce::File& f) { ASSERT_TRUE(f.create().wasOk()); }, Operation::load, true, "is empty"},
    {"Binary",
     [](const juce::File& f) {
         juce::MemoryBlock bytes(4096);
         juce::Random random(7);
         random.fillBitsRandomly(bytes.getData(), bytes.getSize());
         static_cast<char*>(bytes.getData())[10] = 0;
         writeBytes(f, bytes);
     },
     Operation::load, true, "is damaged"},
    {"NoReadPermission",
     [](const juce::File& f) {
         // Mode 000: refused from its permission bits, so for a root process too.
         f.replaceWithText(readablePreset);
         ASSERT_EQ(::chmod(f.getFullPathName().toRawUTF8(), 0), 0);
     },
     Operation::load, true, "cannot be read"},
    {"Folder", [](const juce::File& f) { ASSERT_TRUE(f.createDirectory().wasOk()); }, Operation::load, false, ""},
    {"WriteProtectedOnSave",
     [](const juce::File& f) {
         f.replaceWithText(readablePreset);
         ASSERT_EQ(::chmod(f.getFullPathName().toRawUTF8(), 0444), 0);
     },
     Operation::save, true, "is write-protected"},
};

// What one case leaves to look at afterwards.
struct Outcome
{
    bool listed = false;
    bool loaded = false;
    juce::String problem;
    juce::String saveFailure;
    bool savedOk = false;
    juce::ValueTree stateBefore;
    juce::ValueTree stateAfter;
    std::vector<juce::String> fineCategories;
};

// Everything the risky work touches, owned together, so that a thread stuck in the work never
// outlives what it uses when the guard gives up on it.
struct Trial : ManagerFixtureBase
{
    Outcome outcome;
};

class HostilePresetFileThread : public testing::TestWithParam<HostileCase>
{
protected:
    // Runs the work on a thread of its own: a hang fails the test with a message instead of
    // hanging the test program (the stuck thread keeps its trial alive until the program ends).
    static bool finishesOnItsOwnThread(const std::shared_ptr<Trial>& trial, std::function<void(Trial&)> work)
    {
        auto finished = std::make_shared<std::promise<void>>();
        auto done = finished->get_future();
        std::thread([trial, finished, work = std::move(work)] {
            work(*trial);
            finished->set_value();
        }).detach();
        return done.wait_for(hangGuard) == std::future_status::ready;
    }
};

TEST_P(HostilePresetFileThread, NeverCrashesHangsOrLoadsDefaultsInSilence)
{
    const auto& hostile = GetParam();
    auto trial = std::make_shared<Trial>();
    trial->writeUserPreset("Fine", {"warm"}, {{"DryWet", 20}});
    trial->userFolder().createDirectory();
    const auto file = trial->userFolder().getChildFile(juce::String(hostile.name) + ".chprs");
    hostile.make(file);
    const auto originalBytes = hostile.operation == Operation::save ? file.loadFileAsString() : juce::String();
    const auto name = PresetText::toPresetName(hostile.name);

    const bool finished = finishesOnItsOwnThread(trial, [name, operation = hostile.operation](Trial& t) {
        // Creation loads the factory default; the user's preset is chosen as a user chooses it.
        auto& presets = t.start();
        presets.loadPreset(t.find("FINE", PresetKind::user));
        auto& outcome = t.outcome;
        auto* preset = t.find(name, PresetKind::user);
        outcome.listed = preset != nullptr;
        outcome.stateBefore = t.delegate.state.createCopy();
        if (operation == Operation::load && preset != nullptr)
        {
            outcome.loaded = presets.loadPreset(preset);
            outcome.problem = presets.getLoadProblem();
        }
        if (operation == Operation::save)
        {
            setValue(t.delegate.state, "DryWet", 77);
            const auto result = presets.savePreset(name.toLowerCase(), {});
            outcome.savedOk = result.wasOk();
            outcome.saveFailure = result.getErrorMessage();
            setValue(t.delegate.state, "DryWet", numberOf(outcome.stateBefore, "DryWet"));
        }
        outcome.stateAfter = t.delegate.state.createCopy();
        while (!presets.hasCategoryScanFinished())
            std::this_thread::yield();
        presets.applyScannedCategories();
        if (const auto* fine = t.find("FINE", PresetKind::user))
            outcome.fineCategories = fine->categories;
        t.manager.reset();
    });
    ASSERT_TRUE(finished) << hostile.name << ": creating the preset manager or choosing the preset did not end within "
                          << hangGuard.count() << " s";

    const auto& outcome = trial->outcome;
    EXPECT_EQ(outcome.listed, hostile.listed);
    // The rest of the list stays whole.
    EXPECT_EQ(outcome.fineCategories, std::vector<juce::String>{"warm"});
    EXPECT_EQ(valueOf(outcome.stateBefore, "DryWet"), "20");

    if (hostile.operation == Operation::load && outcome.listed)
    {
        EXPECT_FALSE(outcome.loaded);
        EXPECT_TRUE(outcome.stateAfter.isEquivalentTo(outcome.stateBefore)) << "the sound changed";
        EXPECT_TRUE(outcome.problem.contains(juce::String("\"") + name + "\" " + hostile.reason)) << outcome.problem;
    }
    if (hostile.operation == Operation::save)
    {
        EXPECT_FALSE(outcome.savedOk);
        EXPECT_TRUE(outcome.saveFailure.contains(hostile.reason)) << outcome.saveFailure;
        EXPECT_EQ(file.loadFileAsString(), originalBytes);
        struct stat info {};
        ASSERT_EQ(::stat(file.getFullPathName().toRawUTF8(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0444u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostilePresetFileThread, testing::ValuesIn(hostileCases), CaseName{});
} // namespace
