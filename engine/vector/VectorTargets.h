#pragma once

// The instruction sets the vector operations are compiled for, and a way to pin one, so tests and
// benchmarks can cover every code path this processor can run, not only the one it prefers.

#include <cstdint>
#include <string>
#include <vector>

namespace ZefrinDSP
{
struct VectorTarget
{
    int64_t id;       // Highway's target bit
    std::string name; // "AVX3", "AVX2", "SSE4", ...
};

// The compiled instruction sets this processor supports, best first.
std::vector<VectorTarget> availableVectorTargets();

// The instruction sets this processor supports as Highway's bit set, capped by the environment:
// ZEFRIN_VECTOR_TARGET naming a compiled instruction set ("AVX2", "SSE4", ...) rules out every
// better one, so that a whole program (a host with the plug-in, a benchmark) can be measured on
// each path this processor can run. An unknown name caps nothing.
int64_t allowedVectorTargets();

// The instruction set the vector operations currently dispatch to.
std::string activeVectorTargetName();

// Pins the vector operations to one instruction set for the guard's lifetime, then goes back to the
// processor's best. Changes a process-wide choice: never while audio runs, and not nested.
class ScopedVectorTarget
{
public:
    explicit ScopedVectorTarget(int64_t targetId);
    ~ScopedVectorTarget();

    ScopedVectorTarget(const ScopedVectorTarget&) = delete;
    ScopedVectorTarget& operator=(const ScopedVectorTarget&) = delete;
};
} // namespace ZefrinDSP
