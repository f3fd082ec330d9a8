#include "SampleDisplayTestSupport.h"
#include "SampleFiles.h"
#include "support/OutsideFiles.h"
#include "support/OutsideText.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
namespace sample_file_opening_test
{
using namespace ui_test;
namespace files = sample_files;

class SampleFileOpeningTest : public SampleDisplayTest
{
protected:
    SampleFileOpeningTest() { placeContainer(); }

    void drop(const juce::File& file)
    {
        const auto over = window.getLocalPoint(&view(), juce::Point<int>(400, 100));
        ASSERT_TRUE(window.getPeer()->handleDragDrop({juce::StringArray(file.getFullPathName()), {}, over}));
    }

    // Until the drop has been delivered and its load has ended, for at most the time given.
    bool dropAndWaitForTheLoad(const juce::File& file, int timeoutMilliseconds)
    {
        view().setNotice("dropped");
        drop(file);
        return pumpUntil(
            [this] { return view().notice != "dropped" && !view().notice.startsWith("Loading") && !container->loader->isLoading(); },
            timeoutMilliseconds);
    }

    TemporaryFolder folder{"zefrin-sample-opening-test"};
};

// The file is checked and opened in one step, without blocking: a file whose open would wait
// (here one under another program's lease; equally one swapped for a FIFO after it was looked
// at) is refused at once, instead of holding the load, and the display's end, which waits for
// the load, for good.
TEST_F(SampleFileOpeningTest, AFileWhoseOpenWouldWaitIsRefusedWithoutHoldingTheLoad)
{
    const auto file = files::writeWav(folder.get().getChildFile("held.wav"), files::ramps(2, 4800));
    test_support::FileLease lease(file);
    ASSERT_TRUE(lease.isHeld());
    // Far longer than a refusal takes, and shorter than the system takes to break the lease.
    const bool ended = dropAndWaitForTheLoad(file, 30000);
    // Whatever happened, nothing may wait on the file once the test ends.
    lease.release();
    ASSERT_TRUE(ended) << "the load waited to open the file";
    EXPECT_EQ(view().notice, "Cannot load held.wav: it is not an audio file that can be read");
    EXPECT_EQ(waveform(0).sampleCount, 0);

    ASSERT_TRUE(dropAndWaitForTheLoad(file, test_support::eventWaitLimitMs));
    EXPECT_EQ(container->loader->getFile(), file);
    EXPECT_EQ(waveform(0).sampleCount, 4800);
}
// A file manager's URI carries any bytes ("%80" becomes a raw byte): a name that is not UTF-8
// is refused with a notice, and nothing of it is opened, even when a file of that name exists.
TEST_F(SampleFileOpeningTest, ADroppedNameThatIsNotTextIsRefused)
{
    const auto shown = files::writeWav(folder.get().getChildFile("shown.wav"), files::ramps(2, 4800));
    ASSERT_TRUE(dropAndWaitForTheLoad(shown, test_support::eventWaitLimitMs));
    struct Case
    {
        const char* what;
        std::string name;
    };
    const std::vector<Case> cases{
        {"a stray continuation byte", "\x80 cedilla.wav"},
        {"a Latin-1 letter before ASCII", "voil\xe0.wav"},
        {"a Latin-1 letter at the end", "voil\xe0"},
        {"an overlong zero", "a\xc0\x80.wav"},
        {"an overlong slash", "a\xe0\x80\xaf.wav"},
        {"a surrogate", "a\xed\xa0\x80.wav"},
    };
    for (const auto& c : cases)
    {
        const std::string path = folder.get().getFullPathName().toStdString() + "/" + c.name;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr) << c.what;
        std::fclose(file);
        view().setNotice("dropped");
        const auto over = window.getLocalPoint(&view(), juce::Point<int>(400, 100));
        const auto dropped = test_support::textAsReadFromOutside(path);
        ASSERT_TRUE(window.getPeer()->handleDragDrop({juce::StringArray(dropped), {}, over}));
        ASSERT_TRUE(pumpUntil([this] { return view().notice != "dropped"; })) << c.what;
        EXPECT_EQ(view().notice, "Cannot load the dropped file: its name is not valid text") << c.what;
        EXPECT_FALSE(container->loader->isLoading()) << c.what;
        EXPECT_EQ(container->loader->getFile(), shown) << c.what;
        EXPECT_EQ(waveform(0).sampleCount, 4800) << c.what;
    }
}
} // namespace sample_file_opening_test
} // namespace
