#include "SampleDisplayTestSupport.h"
#include "SampleFiles.h"
#include "support/OutsideFiles.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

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
} // namespace sample_file_opening_test
} // namespace
