// Parameter changes arrive from the message thread while the audio thread renders ramps.
// Run under ThreadSanitizer to prove the hand-over is free of data races.
#include "engine/kernel/DSPKernel.h"
#include "engine/parameters/ChorusParameterList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
// Binds the chorus parameter list and applies its defaults in the constructor. The defaults
// therefore already count as stepped changes before the threads start.
class CountingKernel : public DSPKernel
{
public:
    CountingKernel()
    {
        bindParameterList(std::make_unique<ChorusParameterList>());
        applyDefaultValues();
    }
    void resetState() override {}
    // The counter is atomic so the count has no data race whichever thread calls the hook. Relaxed
    // order is enough because the total is read only after join.
    void parameterChanged(int, float) override { steppedChanges.fetch_add(1, std::memory_order_relaxed); }

    std::atomic<int> steppedChanges{0};
};

TEST(ParameterHandOver, EditorChangesWhileTheAudioThreadRenders)
{
    CountingKernel kernel;
    kernel.rampLength = 64;
    ParameterList& list = *kernel.getParameterList();
    ParameterBufferList buffers;
    // One buffer entry per chorus parameter, so renderRamps can publish into every slot.
    buffers.ensureEntries(ChorusParameter::count);

    std::atomic<bool> editorDone{false};
    std::thread editor([&] {
        // Each pass sets every parameter to its minimum or its maximum, alternating between
        // passes, so each call changes the value.
        for (int i = 0; i < 5000; ++i)
            for (const Parameter* parameter : list.orderedParameters())
                kernel.setParameter(parameter->index, i % 2 == 0 ? parameter->minimum : parameter->maximum, 0);
        editorDone = true;
    });

    int outOfRange = 0;
    int renders = 0;
    // Rendering continues while the editor runs and for at least ten blocks in all. The audio side
    // therefore always renders, even if the editor finishes first.
    while (!editorDone || renders < 10)
    {
        list.renderRamps(128, buffers);
        kernel.process(128, 0, 0);
        const float* delayTime = buffers.getBuffer(ChorusParameter::delayTime);
        // Every delay-time sample must stay within 1 to 30, and the fixed line count within 1 to
        // 4. Any value outside counts as a failure.
        for (int i = 0; i < 128; ++i)
            if (!(delayTime[i] >= 1.0f && delayTime[i] <= 30.0f))
                ++outOfRange;
        const float lineCount = list.parameterAt(ChorusParameter::delayLineCount)->valueHolder.fixedValue();
        if (!(lineCount >= 1.0f && lineCount <= 4.0f))
            ++outOfRange;
        ++renders;
    }
    editor.join();

    EXPECT_EQ(outOfRange, 0);
    // Three stepped changes come from the defaults and three from each of the 5000 editor passes:
    // 3 + 15000 = 15003.
    EXPECT_EQ(kernel.steppedChanges.load(), 3 + 5000 * 3); // defaults, then the editor
}
} // namespace
