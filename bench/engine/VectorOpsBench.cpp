// The vector operations on one 512-float block, each next to a plain std:: loop over the same data.
#include "engine/vector/DspConstantBuffers.h"
#include "engine/vector/VectorOps.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
constexpr int blockLength = 512;

// A block spread over the range the engine feeds the operation.
std::vector<float> block(float low, float high, unsigned seed)
{
    // A fixed seed gives each run the same block, and the vector and std:: cases of one operation
    // both use seed 1, so they see identical data.
    std::mt19937 rng(seed);
    std::vector<float> values(blockLength);
    for (float& x : values)
        x = std::uniform_real_distribution<float>(low, high)(rng);
    return values;
}

// Keeps the compiler from dropping the block's computation.
void finishBlock(std::vector<float>& out)
{
    // Marks the output as used and memory as clobbered, so the stores of each iteration must
    // happen.
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
}

// One item is one float of the block.
void countItems(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * blockLength); }

using UnaryOperation = void (*)(const float*, float*, int);
using BinaryOperation = void (*)(const float*, const float*, float*, int);

void Vector(benchmark::State& state, UnaryOperation operation, float low, float high)
{
    // The vector operations need vectorLibraryInit first, while the std:: loops use none of that
    // library and skip it.
    ZefrinDSP::vectorLibraryInit();
    const std::vector<float> in = block(low, high, 1);
    std::vector<float> out(blockLength);
    for (auto _ : state)
    {
        operation(in.data(), out.data(), blockLength);
        finishBlock(out);
    }
    countItems(state);
}

// As a template the lambda's own type is passed, so the compiler can inline the std:: call into
// the loop, unlike the function pointer that Vector takes.
template <class Function>
void StdLoop(benchmark::State& state, Function function, float low, float high)
{
    const std::vector<float> in = block(low, high, 1);
    std::vector<float> out(blockLength);
    for (auto _ : state)
    {
        for (int i = 0; i < blockLength; ++i)
            out[static_cast<std::size_t>(i)] = function(in[static_cast<std::size_t>(i)]);
        finishBlock(out);
    }
    countItems(state);
}

// Powers take their exponents from a vector, as the cubic conversions do with the constant buffers.
void VectorPow(benchmark::State& state, const float* exponents)
{
    ZefrinDSP::vectorLibraryInit();
    const std::vector<float> in = block(0.0f, 1.0f, 1);
    std::vector<float> out(blockLength);
    for (auto _ : state)
    {
        // Each input gets its own exponent, so the constant buffer must hold at least blockLength
        // floats, as StdLoopPow also reads exponents[0] to exponents[511].
        ZefrinDSP::Pow(in.data(), exponents, out.data(), blockLength);
        finishBlock(out);
    }
    countItems(state);
}

void StdLoopPow(benchmark::State& state, const float* exponents)
{
    const std::vector<float> in = block(0.0f, 1.0f, 1);
    std::vector<float> out(blockLength);
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < in.size(); ++i)
            out[i] = std::pow(in[i], exponents[i]);
        finishBlock(out);
    }
    countItems(state);
}

void VectorMul(benchmark::State& state, BinaryOperation operation)
{
    ZefrinDSP::vectorLibraryInit();
    // Different seeds give a and b different values; the multiply-add cases add a third block from
    // seed 3.
    const std::vector<float> a = block(-1.0f, 1.0f, 1), b = block(-1.0f, 1.0f, 2);
    std::vector<float> out(blockLength);
    for (auto _ : state)
    {
        operation(a.data(), b.data(), out.data(), blockLength);
        finishBlock(out);
    }
    countItems(state);
}

void StdLoopMul(benchmark::State& state)
{
    const std::vector<float> a = block(-1.0f, 1.0f, 1), b = block(-1.0f, 1.0f, 2);
    std::vector<float> out(blockLength);
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = a[i] * b[i];
        finishBlock(out);
    }
    countItems(state);
}

// In place on the addend, the engine's usual form.
void VectorMultiplyAdd(benchmark::State& state)
{
    ZefrinDSP::vectorLibraryInit();
    const std::vector<float> a = block(-1.0f, 1.0f, 1), b = block(-1.0f, 1.0f, 2);
    std::vector<float> sum = block(-1.0f, 1.0f, 3);
    for (auto _ : state)
    {
        // The sum is both the addend and the output, so every iteration adds a * b again to the
        // previous iteration's result.
        ZefrinDSP::multiplyAdd(a.data(), b.data(), sum.data(), sum.data(), blockLength);
        finishBlock(sum);
    }
    countItems(state);
}

void StdLoopMultiplyAdd(benchmark::State& state)
{
    const std::vector<float> a = block(-1.0f, 1.0f, 1), b = block(-1.0f, 1.0f, 2);
    std::vector<float> sum = block(-1.0f, 1.0f, 3);
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < sum.size(); ++i)
            sum[i] = a[i] * b[i] + sum[i];
        finishBlock(sum);
    }
    countItems(state);
}

// Both helpers return pointers into the shared constant buffers, so Cube and CubeRoot raise the
// same inputs, which lie in 0 to 1, to different exponents.
const float* cubeExponents() { return ZefrinDSP::dspConstantBuffers().exponent; }
const float* cubeRootExponents() { return ZefrinDSP::dspConstantBuffers().inverseExponent; }
} // namespace

// Ln takes inputs from 1e-4 upward so its argument stays positive; Sin covers -π/2 to 3π/2, one
// full period.
BENCHMARK_CAPTURE(Vector, Exp, ZefrinDSP::Exp, -10.0f, 2.0f);
BENCHMARK_CAPTURE(StdLoop, Exp, [](float x) { return std::exp(x); }, -10.0f, 2.0f);
BENCHMARK_CAPTURE(Vector, Ln, ZefrinDSP::Ln, 1e-4f, 10.0f);
BENCHMARK_CAPTURE(StdLoop, Ln, [](float x) { return std::log(x); }, 1e-4f, 10.0f);
BENCHMARK_CAPTURE(VectorPow, Cube, cubeExponents());
BENCHMARK_CAPTURE(StdLoopPow, Cube, cubeExponents());
BENCHMARK_CAPTURE(VectorPow, CubeRoot, cubeRootExponents());
BENCHMARK_CAPTURE(StdLoopPow, CubeRoot, cubeRootExponents());
BENCHMARK_CAPTURE(Vector, Sin, ZefrinDSP::Sin, -1.5707964f, 4.712389f);
BENCHMARK_CAPTURE(StdLoop, Sin, [](float x) { return std::sin(x); }, -1.5707964f, 4.712389f);
BENCHMARK_CAPTURE(Vector, Tanh, ZefrinDSP::Tanh, -3.0f, 3.0f);
BENCHMARK_CAPTURE(StdLoop, Tanh, [](float x) { return std::tanh(x); }, -3.0f, 3.0f);
// Mul's output is rewritten every iteration, unlike the multiply-add cases, which accumulate.
BENCHMARK_CAPTURE(VectorMul, Mul, ZefrinDSP::Mul);
BENCHMARK(StdLoopMul);
BENCHMARK(VectorMultiplyAdd);
BENCHMARK(StdLoopMultiplyAdd);
