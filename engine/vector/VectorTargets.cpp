#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/vector/VectorTargets.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include "engine/vector/VectorDispatch.h"
#include "engine/vector/VectorTargets.h"

#include <cstdlib>
#include <cstring>

HWY_BEFORE_NAMESPACE();
namespace ZefrinDSP::HWY_NAMESPACE
{
// Compiled once per target like the kernels in VectorOps.cpp, so it dispatches the same way.
const char* TargetNameKernel() { return hwy::TargetName(HWY_TARGET); }
} // namespace ZefrinDSP::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace ZefrinDSP
{
HWY_EXPORT(TargetNameKernel);

std::vector<VectorTarget> availableVectorTargets()
{
    std::vector<VectorTarget> targets;
    for (const int64_t target : hwy::SupportedAndGeneratedTargets())
        targets.push_back({target, hwy::TargetName(target)});
    return targets; // Highway lists them best first
}

int64_t allowedVectorTargets()
{
    const int64_t supported = hwy::SupportedTargets();
    const char* cap = std::getenv("ZEFRIN_VECTOR_TARGET");
    if (cap == nullptr)
        return supported;
    for (const int64_t target : hwy::SupportedAndGeneratedTargets())
        if (std::strcmp(hwy::TargetName(target), cap) == 0)
            return supported & ~(target - 1); // better instruction sets have lower bits
    return supported;
}

std::string activeVectorTargetName() { return ZEFRIN_DISPATCH(TargetNameKernel)(); }

ScopedVectorTarget::ScopedVectorTarget(int64_t targetId)
{
    hwy::SetSupportedTargetsForTest(targetId);
    hwy::GetChosenTarget().Update(hwy::SupportedTargets());
    adoptChosenTarget();
}

ScopedVectorTarget::~ScopedVectorTarget()
{
    hwy::SetSupportedTargetsForTest(0);
    hwy::GetChosenTarget().Update(allowedVectorTargets());
    adoptChosenTarget();
}
} // namespace ZefrinDSP
#endif // HWY_ONCE
