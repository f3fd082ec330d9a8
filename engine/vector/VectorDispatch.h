#pragma once

// The vector operations' own copy of Highway's chosen instruction set: the index into the dispatch
// tables HWY_EXPORT makes. Reading it costs one load per call, where HWY_DYNAMIC_DISPATCH calls into
// the Highway library every time.

#include <hwy/highway.h>

#include "engine/vector/VectorTargets.h"

#include <atomic>
#include <cstddef>

namespace ZefrinDSP
{
inline std::atomic<std::size_t> chosenDispatchIndex{0};

// Chooses the best instruction set allowed (allowedVectorTargets) if nothing is chosen yet, then
// adopts Highway's choice. Call again after every change of that choice.
inline std::size_t adoptChosenTarget()
{
    auto& chosenTarget = hwy::GetChosenTarget();
    if (!chosenTarget.IsInitialized())
        chosenTarget.Update(allowedVectorTargets());
    const std::size_t index = chosenTarget.GetIndex();
    chosenDispatchIndex.store(index, std::memory_order_relaxed);
    return index;
}

inline std::size_t chosenTargetIndex()
{
    const std::size_t index = chosenDispatchIndex.load(std::memory_order_relaxed);
    return index != 0 ? index : adoptChosenTarget();
}
} // namespace ZefrinDSP

// Like HWY_DYNAMIC_DISPATCH, through the adopted choice. With a single compiled target Highway makes
// no table, and neither is there a choice.
#if HWY_IDE || ((HWY_TARGETS & (HWY_TARGETS - 1)) == 0)
#define ZEFRIN_DISPATCH(FUNC_NAME) HWY_STATIC_DISPATCH(FUNC_NAME)
#else
#define ZEFRIN_DISPATCH(FUNC_NAME) (*(HWY_DISPATCH_TABLE(FUNC_NAME)[::ZefrinDSP::chosenTargetIndex()]))
#endif
