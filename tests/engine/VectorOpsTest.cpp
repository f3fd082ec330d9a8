/*
 * Tests the ZefrinDSP vector library against scalar references, on every instruction set the
 * machine offers, pinning each in turn with ScopedVectorTarget. A table of element-wise operations
 * runs at many lengths, alignments and output aliasings, with guard values around each block and
 * an allocation counter around each call. Further tests cover single-operation rules, special
 * inputs, error bounds of the transcendentals over dense sweeps, library set-up, the constant
 * exponent buffers, biquad sections, aligned allocation and the clamping of non-finite samples.
 * Exact results compare bit patterns; approximate ones are measured in units in the last place.
 */
#include "support/AllocationCounter.h"
#include "engine/vector/DspConstantBuffers.h"
#include "engine/vector/VectorOps.h"
#include "engine/vector/VectorTargets.h"

#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace ZefrinDSP;

namespace
{
constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
// The largest float below 1. Frac returns it where x - floor(x) would round up to 1.
constexpr float largestBelowOne = 0x1.fffffep-1f;
// The same values as exact (double) expectations.
constexpr double exactInfinity = std::numeric_limits<double>::infinity();
constexpr double exactNotANumber = std::numeric_limits<double>::quiet_NaN();

// Error of a float result against the exact value, in units in the last place of the exactly
// rounded result (subnormals: in units of the smallest subnormal). Infinities and NaN must match.
double ulpError(float actual, double exact)
{
    // A NaN on either side counts as zero error only if both sides are NaN; otherwise the error is
    // infinite.
    if (std::isnan(exact) || std::isnan(actual))
        return std::isnan(exact) && std::isnan(actual) ? 0.0 : exactInfinity;
    const auto rounded = static_cast<float>(exact);
    // A result equal to the correctly rounded value has zero error, even when the exact value is
    // not itself a float.
    if (actual == rounded)
        return 0.0;
    // An unmatched infinity cannot be measured in ulps, so it counts as infinite error.
    if (std::isinf(actual) || std::isinf(rounded))
        return exactInfinity;
    // The ulp is 2^(exponent - 23) for the exact value's exponent. The exponent is held at -126 or
    // above, so subnormal results use the fixed subnormal spacing; zero takes -126 directly
    // because ilogb of 0 has no usable exponent. Example: for exact 1.5 the ulp is 2^-23, so a
    // result 2^-22 away scores 2.
    const int exponent = exact == 0.0 ? -126 : std::max(std::ilogb(exact), -126);
    return std::fabs(static_cast<double>(actual) - exact) / std::ldexp(1.0, exponent - 23);
}

// Bit-identical, or both NaN.
bool sameFloat(float a, float b)
{
    // Comparing bits tells +0 from -0, which == cannot, while any two NaNs match whatever their
    // payloads.
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof(float)) == 0;
}

std::string describe(float x)
{
    char text[48];
    // Nine significant digits tell any two floats apart, so the messages show the exact values.
    std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(x));
    return text;
}

// A block of floats starting `misalignment` floats past a 64-byte boundary, between guard values
// that catch writes outside it.
class TestBlock
{
public:
    TestBlock(int length, int misalignment) : blockLength(length)
    {
        // Room for a guard on each side of the block, plus 16 spare floats for reaching a 64-byte
        // boundary.
        storage.resize(static_cast<std::size_t>(guardLength + length + guardLength + 16));
        const auto address = reinterpret_cast<std::uintptr_t>(storage.data());
        // Counts the floats from the start of storage to the next 64-byte boundary. An address 40
        // bytes past a boundary gives (64 - 40) / 4 = 6; an aligned address gives 0.
        const std::size_t toBoundary = ((64 - address % 64) % 64) / sizeof(float);
        // The block starts past the first guard, which keeps the boundary, and is then shifted by
        // misalignment floats.
        start = storage.data() + toBoundary + guardLength + misalignment;
        std::fill(start - guardLength, start, guardValue);
        std::fill(start + length, start + length + guardLength, guardValue);
    }

    float* data() { return start; }
    float& operator[](int i) { return start[i]; }

    // Checks the guards by bit pattern, so any write that changes a guard's bits is caught.
    bool guardsIntact() const
    {
        const auto intact = [](float x) { return sameFloat(x, guardValue); };
        return std::all_of(start - guardLength, start, intact) &&
               std::all_of(start + blockLength, start + blockLength + guardLength, intact);
    }

private:
    static constexpr int guardLength = 32; // a multiple of 16 floats keeps the block's alignment
    static constexpr float guardValue = -12345.0f;
    int blockLength;
    std::vector<float> storage;
    float* start = nullptr;
};

std::vector<float> filled(int length, float value) { return std::vector<float>(static_cast<std::size_t>(length), value); }

// Names each instantiated test after its instruction set.
std::string targetTestName(const ::testing::TestParamInfo<VectorTarget>& info) { return info.param.name; }

//--------------------------------------------------------------------------------------------------
// The table of element-wise operations and their references.

using InputGenerator = std::function<float(std::mt19937&)>;
using Runner = std::function<void(const float* const* inputs, float* out, int len)>;
// Exact value of element `index` from its input values.
using Reference = std::function<double(const float* x, int index)>;

// One row of the operation table. Each generator fills one input array, and the checking loop
// takes at most three inputs. run receives the input pointers and the output. The reference
// receives element i's input values and its index.
struct OperationCase
{
    std::string name;
    std::vector<InputGenerator> inputs;
    Runner run;
    Reference reference;
    double maxUlp; // 0: the result must equal the reference bit for bit
    // For an in-place form: the input whose copy is the array operated on. Only that one may also
    // be the output array.
    int inPlaceInput = -1;
};

InputGenerator uniform(float low, float high)
{
    return [low, high](std::mt19937& rng) { return std::uniform_real_distribution<float>(low, high)(rng); };
}

// Multiples of 0.25 in [-2, 2], so that values exactly equal to a threshold level occur often.
InputGenerator quarters()
{
    return [](std::mt19937& rng) { return 0.25f * static_cast<float>(std::uniform_int_distribution<int>(-8, 8)(rng)); };
}

// `base`, with one value in four replaced by one of `specials`.
InputGenerator withSpecials(InputGenerator base, std::vector<float> specials)
{
    // One draw in four (the 0 out of 0..3) is replaced by a special, chosen uniformly from the
    // list.
    return [base, specials](std::mt19937& rng) {
        if (std::uniform_int_distribution<int>(0, 3)(rng) != 0)
            return base(rng);
        return specials[std::uniform_int_distribution<std::size_t>(0, specials.size() - 1)(rng)];
    };
}

// For an in-place operation: its array starts as a copy of input 0 (which may already be it).
void copyInto(float* out, const float* in, int len)
{
    // memmove allows the arrays to overlap. When out already is the input, as in the aliased runs,
    // nothing is copied.
    if (out != in && len > 0)
        std::memmove(out, in, static_cast<std::size_t>(len) * sizeof(float));
}

double exactFloat(float x) { return static_cast<double>(x); }

double fracReference(float x)
{
    // Computed in double and then checked after rounding. For x = -1e-10 the fraction is 1 -
    // 1e-10, which rounds to 1.0f, so the reference returns largestBelowOne and stays below 1.
    const double fraction = static_cast<double>(x) - std::floor(static_cast<double>(x));
    return static_cast<float>(fraction) >= 1.0f ? exactFloat(largestBelowOne) : fraction;
}

// DryWet's cross-fade with both signals at full level in the middle, one rounding per operation.
float centreFullCrossfadeReference(float dry, float wet, float percent)
{
    // mix is percent * 0.01 clamped to 0..1. The wet gain rises as 2 * mix and the dry gain falls
    // as 2 - 2 * mix, each clamped. At 25 percent: mix 0.25, wet 0.5, dry 1.5 clamped to 1. At 50
    // percent both gains are 1. The rounded float steps are kept so the result can be compared bit
    // for bit.
    const auto clamp = [](float x) { return std::min(std::max(x, 0.0f), 1.0f); };
    const float mix = clamp(percent * 0.01f);
    const float wetGain = clamp(mix * 2.0f);
    const float dryGain = clamp(mix * -2.0f + 2.0f);
    return dryGain * dry + wetGain * wet;
}

const std::vector<OperationCase>& operationCases()
{
    // Built once, on first use. Each reference repeats the operation's float arithmetic one
    // rounded step at a time, so rows with maxUlp 0 demand bit-identical output.
    static const std::vector<OperationCase> cases = [] {
        const auto wide = uniform(-1000.0f, 1000.0f);
        const auto audio = uniform(-2.0f, 2.0f);
        const auto integersAndHalves = withSpecials(wide, {0.0f, -0.0f, 1.0f, -1.0f, 2.5f, -2.5f, 1000.0f, -0.5f});
        std::vector<OperationCase> c;
        // Rows without inputs write the output from constants, or from the index alone.
        c.push_back({"Set", {}, [](const float* const*, float* out, int len) { Set(0.7f, out, len); },
                     [](const float*, int) { return exactFloat(0.7f); }, 0});
        c.push_back({"Zero", {}, [](const float* const*, float* out, int len) { Zero(out, len); },
                     [](const float*, int) { return 0.0; }, 0});
        c.push_back({"Copy", {wide}, [](const float* const* in, float* out, int len) { Copy(in[0], out, len); },
                     [](const float* x, int) { return exactFloat(x[0]); }, 0});
        c.push_back({"MulC", {wide}, [](const float* const* in, float* out, int len) { MulC(in[0], 1.7f, out, len); },
                     [](const float* x, int) { return exactFloat(x[0] * 1.7f); }, 0});
        c.push_back({"AddC", {wide}, [](const float* const* in, float* out, int len) { AddC(in[0], -0.3f, out, len); },
                     [](const float* x, int) { return exactFloat(x[0] + -0.3f); }, 0});
        // In-place rows copy the chosen input into the output, then operate on it there. The last
        // field names that input.
        c.push_back({"AddC_I", {wide},
                     [](const float* const* in, float* out, int len) {
                         copyInto(out, in[0], len);
                         AddC_I(0.3f, out, len);
                     },
                     [](const float* x, int) { return exactFloat(x[0] + 0.3f); }, 0, 0});
        // DivC is checked against multiplication by the rounded reciprocal of 3, bit for bit.
        c.push_back({"DivC", {wide}, [](const float* const* in, float* out, int len) { DivC(in[0], 3.0f, out, len); },
                     [](const float* x, int) { return exactFloat(x[0] * (1.0f / 3.0f)); }, 0});
        c.push_back({"Mul", {wide, audio},
                     [](const float* const* in, float* out, int len) { Mul(in[0], in[1], out, len); },
                     [](const float* x, int) { return exactFloat(x[0] * x[1]); }, 0});
        c.push_back({"Add", {wide, audio},
                     [](const float* const* in, float* out, int len) { Add(in[0], in[1], out, len); },
                     [](const float* x, int) { return exactFloat(x[0] + x[1]); }, 0});
        c.push_back({"Add_I", {audio, wide},
                     [](const float* const* in, float* out, int len) {
                         copyInto(out, in[1], len);
                         Add_I(in[0], out, len);
                     },
                     [](const float* x, int) { return exactFloat(x[1] + x[0]); }, 0, 1});
        // Sub gives the second argument minus the first.
        c.push_back({"Sub", {wide, audio},
                     [](const float* const* in, float* out, int len) { Sub(in[0], in[1], out, len); },
                     [](const float* x, int) { return exactFloat(x[1] - x[0]); }, 0});
        c.push_back({"Sqr_I", {wide},
                     [](const float* const* in, float* out, int len) {
                         copyInto(out, in[0], len);
                         Sqr_I(out, len);
                     },
                     [](const float* x, int) { return exactFloat(x[0] * x[0]); }, 0, 0});
        // std::min returns its first argument unless the second is smaller. So a NaN in the first
        // input must come through unchanged, and of two equal signed zeros the first must be kept.
        c.push_back({"MinEvery", {withSpecials(audio, {-0.0f, 0.0f, notANumber}), withSpecials(audio, {0.0f, -0.0f})},
                     [](const float* const* in, float* out, int len) { MinEvery(in[0], in[1], out, len); },
                     [](const float* x, int) { return exactFloat(std::min(x[0], x[1])); }, 0});
        // quarters() often lands exactly on the level 0.5, where the input must be kept.
        c.push_back({"ThresholdLess", {quarters()},
                     [](const float* const* in, float* out, int len) {
                         Threshold(in[0], out, len, 0.5f, ThresholdCompare::less);
                     },
                     [](const float* x, int) { return exactFloat(x[0] < 0.5f ? 0.5f : x[0]); }, 0});
        c.push_back({"ThresholdGreater", {quarters()},
                     [](const float* const* in, float* out, int len) {
                         Threshold(in[0], out, len, 0.5f, ThresholdCompare::greater);
                     },
                     [](const float* x, int) { return exactFloat(x[0] > 0.5f ? 0.5f : x[0]); }, 0});
        c.push_back({"ThresholdBelow", {quarters()},
                     [](const float* const* in, float* out, int len) { ThresholdBelow(in[0], out, len, -0.25f); },
                     [](const float* x, int) { return exactFloat(x[0] < -0.25f ? -0.25f : x[0]); }, 0});
        c.push_back({"ThresholdAbove_I", {quarters()},
                     [](const float* const* in, float* out, int len) {
                         copyInto(out, in[0], len);
                         ThresholdAbove_I(out, len, 1.0f);
                     },
                     [](const float* x, int) { return exactFloat(x[0] > 1.0f ? 1.0f : x[0]); }, 0, 0});
        c.push_back({"ThresholdBelowValue", {quarters()},
                     [](const float* const* in, float* out, int len) {
                         ThresholdBelowValue(in[0], out, len, 0.5f, -1.0f);
                     },
                     [](const float* x, int) { return exactFloat(x[0] < 0.5f ? -1.0f : x[0]); }, 0});
        c.push_back({"ThresholdAboveValue_I", {quarters()},
                     [](const float* const* in, float* out, int len) {
                         copyInto(out, in[0], len);
                         ThresholdAboveValue_I(out, len, 0.5f, 1.0f);
                     },
                     [](const float* x, int) { return exactFloat(x[0] > 0.5f ? 1.0f : x[0]); }, 0, 0});
        c.push_back({"VectorSlope", {}, [](const float* const*, float* out, int len) { VectorSlope(out, len, -3.5f, 0.37f); },
                     [](const float*, int i) { return exactFloat(-3.5f + 0.37f * static_cast<float>(i)); }, 0});
        // Inputs stay below the float overflow point of exp; the overflow itself is tested among
        // the special values.
        c.push_back({"Exp", {uniform(-100.0f, 88.0f)},
                     [](const float* const* in, float* out, int len) { Exp(in[0], out, len); },
                     [](const float* x, int) { return std::exp(exactFloat(x[0])); }, VectorMathMaxError::expUlp});
        // Mostly positive values up to 1e6, with a subnormal, 1 and two close neighbours of 1
        // among the specials.
        c.push_back({"Ln", {withSpecials(uniform(0.0f, 1e6f), {1e-40f, 1.0f, 0x1.000002p0f, 0x1.fffffep-1f})},
                     [](const float* const* in, float* out, int len) { Ln(in[0], out, len); },
                     [](const float* x, int) { return std::log(exactFloat(x[0])); }, VectorMathMaxError::lnUlp});
        c.push_back({"Pow",
                     {withSpecials(uniform(0.0f, 2.0f), {0.0f, 1.0f, 1e-20f}),
                      withSpecials(uniform(-4.0f, 4.0f), {3.0f, 1.0f / 3.0f, 0.0f, -1.0f})},
                     [](const float* const* in, float* out, int len) { Pow(in[0], in[1], out, len); },
                     [](const float* x, int) { return std::pow(exactFloat(x[0]), exactFloat(x[1])); },
                     VectorMathMaxError::powUlp});
        c.push_back({"Sin", {wide}, [](const float* const* in, float* out, int len) { Sin(in[0], out, len); },
                     [](const float* x, int) { return std::sin(exactFloat(x[0])); }, VectorMathMaxError::sinUlp});
        // Infinities and huge arguments test saturation.
        c.push_back({"Tanh", {withSpecials(uniform(-12.0f, 12.0f), {infinity, -infinity, 1e30f, -1e30f})},
                     [](const float* const* in, float* out, int len) { Tanh(in[0], out, len); },
                     [](const float* x, int) { return std::tanh(exactFloat(x[0])); }, VectorMathMaxError::tanhUlp});
        // Percentages from -20 to 120 exercise both clamps, with 0, 50 and 100 hit exactly.
        c.push_back({"CentreFullCrossfade", {audio, audio, withSpecials(uniform(-20.0f, 120.0f), {0.0f, 50.0f, 100.0f})},
                     [](const float* const* in, float* out, int len) {
                         CentreFullCrossfade(in[0], in[1], in[2], out, len);
                     },
                     [](const float* x, int) { return exactFloat(centreFullCrossfadeReference(x[0], x[1], x[2])); }, 0});
        // Integers, halves and signed zeros probe the exact boundaries of Frac and Floor.
        c.push_back({"Frac", {integersAndHalves},
                     [](const float* const* in, float* out, int len) { Frac(in[0], out, len); },
                     [](const float* x, int) { return fracReference(x[0]); }, 0});
        c.push_back({"Floor", {integersAndHalves},
                     [](const float* const* in, float* out, int len) { Floor(in[0], out, len); },
                     [](const float* x, int) { return std::floor(exactFloat(x[0])); }, 0});
        // The reference rounds the product before the sum, so multiplyAdd must not fuse the two.
        c.push_back({"multiplyAdd", {wide, audio, wide},
                     [](const float* const* in, float* out, int len) { multiplyAdd(in[0], in[1], in[2], out, len); },
                     [](const float* x, int) { return exactFloat(x[0] * x[1] + x[2]); }, 0});
        c.push_back({"scaleAdd", {wide, audio},
                     [](const float* const* in, float* out, int len) { scaleAdd(in[0], 0.8f, in[1], out, len); },
                     [](const float* x, int) { return exactFloat(0.8f * x[0] + x[1]); }, 0});
        c.push_back({"weightedSum", {wide, audio},
                     [](const float* const* in, float* out, int len) { weightedSum(in[0], 0.5f, in[1], 0.3f, out, len); },
                     [](const float* x, int) { return exactFloat(x[0] * 0.5f + x[1] * 0.3f); }, 0});
        c.push_back({"scaledProduct", {wide, audio},
                     [](const float* const* in, float* out, int len) { scaledProduct(in[0], in[1], 0.002f, out, len); },
                     [](const float* x, int) { return exactFloat((x[0] * x[1]) * 0.002f); }, 0});
        c.push_back({"scaledMultiplyAdd", {wide, audio, wide},
                     [](const float* const* in, float* out, int len) {
                         scaledMultiplyAdd(in[0], in[1], in[2], 0.001f, out, len);
                     },
                     [](const float* x, int) { return exactFloat((x[0] * x[1] + x[2]) * 0.001f); }, 0});
        return c;
    }();
    return cases;
}

struct OperationOnTarget
{
    VectorTarget target;
    std::size_t caseIndex;
};

// Pairs every available instruction set with every row, one test per pair.
std::vector<OperationOnTarget> everyOperationOnEveryTarget()
{
    std::vector<OperationOnTarget> all;
    for (const auto& target : availableVectorTargets())
        for (std::size_t i = 0; i < operationCases().size(); ++i)
            all.push_back({target, i});
    return all;
}

// Zero, very short lengths and lengths just below, at and above 16 and 64, up to the longest.
constexpr int testLengths[] = {0, 1, 3, 4, 7, 8, 15, 16, 17, 63, 64, 65, 511, 4096};
// Offsets in floats past a 64-byte boundary.
constexpr int testMisalignments[] = {0, 1, 3};
// The length of the full run, and the chunk size that sweep uses.
constexpr int longestLength = 4096;

class VectorOpsOperation : public ::testing::TestWithParam<OperationOnTarget>
{
};

// Every operation at every length, alignment and aliasing of output and input, on every instruction
// set: each element matches the reference, is the same as in a full-length run (the tail uses the
// same code as the body), nothing is written outside the block and nothing is allocated.
TEST_P(VectorOpsOperation, MatchesReferenceAtEveryLengthAlignmentAndAliasing)
{
    // Pins the instruction set and asserts the pin took effect, so a fallback to another set
    // cannot pass unnoticed.
    const ScopedVectorTarget pin(GetParam().target.id);
    ASSERT_EQ(activeVectorTargetName(), GetParam().target.name);
    const OperationCase& operation = operationCases()[GetParam().caseIndex];
    const auto inputCount = static_cast<int>(operation.inputs.size());

    // A fixed seed gives the same inputs on every instruction set and on every run.
    std::mt19937 rng(12345);
    std::vector<std::vector<float>> values(operation.inputs.size());
    for (std::size_t k = 0; k < values.size(); ++k)
        for (int i = 0; i < longestLength; ++i)
            values[k].push_back(operation.inputs[k](rng));

    // The full-length run gives, element by element, what every shorter run must reproduce.
    std::vector<float> fullLength(longestLength);
    {
        std::vector<const float*> in;
        for (const auto& v : values)
            in.push_back(v.data());
        operation.run(in.data(), fullLength.data(), longestLength);
    }

    // aliasedInput -1 uses a separate output. From 0 upwards, the output array also serves as that
    // input.
    for (const int length : testLengths)
        for (const int misalignment : testMisalignments)
            for (int aliasedInput = -1; aliasedInput < inputCount; ++aliasedInput)
            {
                // An in-place row may alias only its in-place input. With that alias, copyInto
                // finds the output already holding the input.
                if (operation.inPlaceInput >= 0 && aliasedInput >= 0 && aliasedInput != operation.inPlaceInput)
                    continue;
                SCOPED_TRACE("length " + std::to_string(length) + ", misalignment " + std::to_string(misalignment) +
                             (aliasedInput >= 0 ? ", output is input " + std::to_string(aliasedInput) : ""));
                TestBlock out(length, misalignment);
                std::vector<TestBlock> inputBlocks;
                inputBlocks.reserve(3);
                std::vector<const float*> in;
                for (int k = 0; k < inputCount; ++k)
                {
                    // Each input sits at a different offset from the output: (misalignment + k +
                    // 1) % 4. With misalignment 3, input 0 is at offset 0 and input 1 at offset 1.
                    inputBlocks.emplace_back(length, (misalignment + k + 1) % 4);
                    std::copy_n(values[static_cast<std::size_t>(k)].begin(), length, inputBlocks.back().data());
                    in.push_back(inputBlocks.back().data());
                }
                if (aliasedInput >= 0)
                {
                    // The output takes the aliased input's values and replaces that input in the
                    // pointer list.
                    std::copy_n(in[static_cast<std::size_t>(aliasedInput)], length, out.data());
                    in[static_cast<std::size_t>(aliasedInput)] = out.data();
                }

                // Counts only the allocations made during the run itself.
                const AllocationCounter allocations;
                operation.run(in.data(), out.data(), length);
                EXPECT_EQ(allocations.count(), 0u);
                ASSERT_TRUE(out.guardsIntact()) << "wrote outside the block";

                for (int i = 0; i < length; ++i)
                {
                    // Unused slots stay 0; each reference reads only as many inputs as its row
                    // has.
                    float x[3] = {};
                    for (int k = 0; k < inputCount; ++k)
                        x[k] = values[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)];
                    const double exact = operation.reference(x, i);
                    const float actual = out[i];
                    // With maxUlp 0 the output must match the bit pattern of the reference rounded
                    // to float. Otherwise its error is bounded in ulps.
                    if (operation.maxUlp == 0.0)
                        ASSERT_TRUE(sameFloat(actual, static_cast<float>(exact)))
                            << "element " << i << ": " << describe(actual) << ", expected " << exact;
                    else
                        ASSERT_LE(ulpError(actual, exact), operation.maxUlp)
                            << "element " << i << " of x = " << describe(x[0]) << ", " << describe(x[1]) << ": "
                            << describe(actual) << ", expected " << exact;
                    // Element i of a short run must match element i of the 4096-long run, which
                    // shows the tail uses the same arithmetic as the body.
                    ASSERT_TRUE(sameFloat(actual, fullLength[static_cast<std::size_t>(i)]))
                        << "element " << i << " differs from the full-length run";
                }
            }
}

std::string operationTestName(const ::testing::TestParamInfo<OperationOnTarget>& test)
{
    // The instruction set's name, an underscore and the row's name.
    return test.param.target.name + "_" + operationCases()[test.param.caseIndex].name;
}

INSTANTIATE_TEST_SUITE_P(VectorOpsEveryTarget, VectorOpsOperation, ::testing::ValuesIn(everyOperationOnEveryTarget()),
                         operationTestName);

//--------------------------------------------------------------------------------------------------
// Facts about single operations, on every instruction set.

class VectorOpsOnTarget : public ::testing::TestWithParam<VectorTarget>
{
protected:
    // The pin member is created before SetUp and released with the fixture, so the whole test runs
    // on its instruction set.
    void SetUp() override { ASSERT_EQ(activeVectorTargetName(), GetParam().name); }

    const ScopedVectorTarget pin{GetParam().id};
};

INSTANTIATE_TEST_SUITE_P(VectorOpsEveryTarget, VectorOpsOnTarget, ::testing::ValuesIn(availableVectorTargets()),
                         targetTestName);

TEST_P(VectorOpsOnTarget, SubSubtractsFirstArgumentFromSecond)
{
    const float a[] = {1.0f, 2.0f};
    const float b[] = {5.0f, 1.0f};
    float out[2] = {};
    // 5 - 1 = 4 and 1 - 2 = -1: the second array minus the first.
    Sub(a, b, out, 2);
    EXPECT_EQ(out[0], 4.0f);
    EXPECT_EQ(out[1], -1.0f);
}

TEST_P(VectorOpsOnTarget, ThresholdsClampAndLeaveTheLevelItself)
{
    const float below[] = {10.0f, 25.0f, 20.0f};
    float clamped[3] = {};
    // 10 is raised to the level 20; 25 and 20 itself pass unchanged.
    ThresholdBelow(below, clamped, 3, 20.0f);
    EXPECT_EQ(clamped[0], 20.0f);
    EXPECT_EQ(clamped[1], 25.0f);
    EXPECT_EQ(clamped[2], 20.0f);

    float above[] = {1.5f, 1.0f, 0.5f};
    // In place, 1.5 is lowered to 1; 1 and 0.5 stay.
    ThresholdAbove_I(above, 3, 1.0f);
    EXPECT_EQ(above[0], 1.0f);
    EXPECT_EQ(above[1], 1.0f);
    EXPECT_EQ(above[2], 0.5f);
}

TEST_P(VectorOpsOnTarget, ThresholdValuePairSplitsAtLevelAndKeepsExactLevel)
{
    const float src[] = {0.25f, 0.75f, 0.5f};
    float out[3] = {};
    // 0.25 becomes -1 and 0.75 becomes 1. 0.5 is left alone by both calls.
    ThresholdBelowValue(src, out, 3, 0.5f, -1.0f);
    ThresholdAboveValue_I(out, 3, 0.5f, 1.0f);
    EXPECT_EQ(out[0], -1.0f);
    EXPECT_EQ(out[1], 1.0f);
    EXPECT_EQ(out[2], 0.5f);
}

TEST_P(VectorOpsOnTarget, MultiplyAddAndScaleAddIgnoreWhetherOutputIsTheAddend)
{
    constexpr int length = 37; // two full vectors of any width and a tail
    std::vector<float> a(length), b(length), c(length);
    for (int i = 0; i < length; ++i)
    {
        a[static_cast<std::size_t>(i)] = 0.1f * static_cast<float>(i) - 1.3f;
        b[static_cast<std::size_t>(i)] = 0.7f - 0.03f * static_cast<float>(i);
        c[static_cast<std::size_t>(i)] = 0.37f * static_cast<float>(i % 5);
    }

    std::vector<float> separate(length), inPlace = c;
    // The same call with a separate output and with the output as the addend c; both must give the
    // same result.
    multiplyAdd(a.data(), b.data(), c.data(), separate.data(), length);
    multiplyAdd(a.data(), b.data(), inPlace.data(), inPlace.data(), length);
    EXPECT_EQ(separate, inPlace);

    inPlace = c;
    scaleAdd(a.data(), 0.8f, c.data(), separate.data(), length);
    scaleAdd(a.data(), 0.8f, inPlace.data(), inPlace.data(), length);
    EXPECT_EQ(separate, inPlace);

    // The same as the two-step forms: a product rounded before the sum.
    std::vector<float> twoSteps(length);
    Mul(a.data(), b.data(), twoSteps.data(), length);
    Add_I(c.data(), twoSteps.data(), length);
    multiplyAdd(a.data(), b.data(), c.data(), separate.data(), length);
    // multiplyAdd equals Mul followed by Add_I, so its product is rounded before the sum.
    EXPECT_EQ(separate, twoSteps);
}

TEST_P(VectorOpsOnTarget, FusedFormsEqualTheSequencesTheyReplace)
{
    std::mt19937 rng(5);
    const auto values = [&rng](int length, InputGenerator generator) {
        std::vector<float> v;
        for (int i = 0; i < length; ++i)
            v.push_back(generator(rng));
        return v;
    };
    // Includes NaN, infinities and signed zeros, so the fused forms must treat them exactly like
    // the sequences.
    const auto generator = withSpecials(uniform(-12.0f, 12.0f), {infinity, -infinity, notANumber, 0.0f, -0.0f});
    const auto same = [](const std::vector<float>& a, const std::vector<float>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), sameFloat);
    };
    for (const int length : testLengths)
    {
        SCOPED_TRACE("length " + std::to_string(length));
        const std::vector<float> x = values(length, generator), y = values(length, generator),
                                 z = values(length, generator);

        // fused starts as z, because AddFastTanh_I adds into its output.
        std::vector<float> sequence(x.size()), fused = z;
        FastTanh(x.data(), sequence.data(), length);
        Add_I(z.data(), sequence.data(), length);
        AddFastTanh_I(x.data(), fused.data(), length);
        EXPECT_TRUE(same(fused, sequence)) << "AddFastTanh_I";

        // weightedSum must equal 0.3 * y rounded, with 0.5 * x then added by scaleAdd.
        MulC(y.data(), 0.3f, sequence.data(), length);
        scaleAdd(x.data(), 0.5f, sequence.data(), sequence.data(), length);
        weightedSum(x.data(), 0.5f, y.data(), 0.3f, fused.data(), length);
        EXPECT_TRUE(same(fused, sequence)) << "weightedSum";

        Mul(x.data(), y.data(), sequence.data(), length);
        // x * y rounded, then multiplied by 0.002.
        MulC(sequence.data(), 0.002f, sequence.data(), length);
        scaledProduct(x.data(), y.data(), 0.002f, fused.data(), length);
        EXPECT_TRUE(same(fused, sequence)) << "scaledProduct";

        multiplyAdd(x.data(), y.data(), z.data(), sequence.data(), length);
        MulC(sequence.data(), 0.001f, sequence.data(), length);
        // multiplyAdd's result rounded, then multiplied by 0.001.
        scaledMultiplyAdd(x.data(), y.data(), z.data(), 0.001f, fused.data(), length);
        EXPECT_TRUE(same(fused, sequence)) << "scaledMultiplyAdd";

        // A phase ramp starting anywhere in a cycle, rising or falling, some steps beyond a cycle.
        for (const auto& [offset, slope] : {std::pair{0.73f, 0.0013f}, std::pair{0.0f, -0.37f}, std::pair{-2.5f, 1.7f}})
        {
            // The three offset and slope pairs give a slow rise, a fall from 0, and a start below
            // zero whose steps exceed a whole cycle.
            VectorSlope(sequence.data(), length, offset, slope);
            Frac(sequence.data(), sequence.data(), length);
            // FracSlope must equal Frac of the VectorSlope ramp, bit for bit.
            FracSlope(fused.data(), length, offset, slope);
            EXPECT_TRUE(same(fused, sequence)) << "FracSlope from " << offset << " by " << slope;
        }
    }
}

TEST_P(VectorOpsOnTarget, MinFindsTheLeastElementOrNaN)
{
    struct Case
    {
        int length;
        int specialAt; // -1: none
        float special;
    };
    // Lengths around every vector width and two of them; specials in the body and in the tail.
    const Case cases[] = {{0, -1, 0.0f},        {1, -1, 0.0f},           {15, -1, 0.0f},          {16, -1, 0.0f},
                          {17, -1, 0.0f},       {31, -1, 0.0f},          {33, -1, 0.0f},          {512, -1, 0.0f},
                          {512, 0, notANumber}, {512, 300, notANumber},  {37, 36, notANumber},    {512, 511, -infinity},
                          {40, 39, -5000.0f},   {100, 3, -0.0f},         {7, 6, -infinity}};
    // Ordinary elements lie in 0.5..1000, above every special used, so an inserted special is
    // always the least.
    std::mt19937 rng(3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE("length " + std::to_string(c.length) + ", special at " + std::to_string(c.specialAt));
        std::vector<float> values;
        for (int i = 0; i < c.length; ++i)
            values.push_back(std::uniform_real_distribution<float>(0.5f, 1000.0f)(rng));
        if (c.specialAt >= 0)
            values[static_cast<std::size_t>(c.specialAt)] = c.special;
        const float least = Min(values.data(), c.length);
        // An empty array gives +infinity, any NaN makes the result NaN, and otherwise the result
        // is the least element.
        if (c.length == 0)
            EXPECT_EQ(least, infinity);
        else if (std::any_of(values.begin(), values.end(), [](float x) { return std::isnan(x); }))
            EXPECT_TRUE(std::isnan(least));
        else
            EXPECT_EQ(least, *std::min_element(values.begin(), values.end()));
    }
}

TEST_P(VectorOpsOnTarget, AllEqualComparesEveryElementWithTheFirst)
{
    struct Case
    {
        int length;
        int changedAt; // -1: none
        float changed;
        bool expected;
    };
    // Differences in the body and in the tail; signed zeros are equal, NaN is never equal.
    const Case cases[] = {{0, -1, 0.0f, true},      {1, -1, 0.0f, true},       {1, 0, notANumber, true},
                          {512, -1, 0.0f, true},    {512, 511, 0.5f, false},  {512, 0, 0.5f, false},
                          {37, 36, 2.0f, false},    {37, 20, -1.0f, false},   {64, 5, notANumber, false},
                          {64, 0, notANumber, false}, {33, -1, 0.0f, true}};
    // Every case runs against two steady values, 1.5 and 0.
    for (const float steady : {1.5f, 0.0f})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE("steady " + describe(steady) + ", length " + std::to_string(c.length) + ", changed at " +
                         std::to_string(c.changedAt));
            std::vector<float> values(static_cast<std::size_t>(c.length), steady);
            if (c.changedAt >= 0)
                values[static_cast<std::size_t>(c.changedAt)] = c.changed;
            // A single element equals itself even when it is NaN. A NaN anywhere in a longer
            // array, including first, makes the result false.
            EXPECT_EQ(AllEqual(values.data(), c.length), c.expected);
        }
    }
    std::vector<float> zeros(100, 0.0f);
    zeros[70] = -0.0f;
    // A -0 among +0 values counts as equal.
    EXPECT_TRUE(AllEqual(zeros.data(), 100));
}

// LagrangeRingRead as its declaration states it, one element at a time.
float lagrangeRingReference(const RingReadSetup& r, float seconds, int i)
{
    // Converts the delay to samples. NaN fails the >= test and so becomes the minimum delay.
    float delay = seconds * r.sampleRate;
    delay = delay >= r.minimumDelay ? delay : r.minimumDelay;
    // A maximum below the minimum, as some cases use, wins over it.
    delay = std::min(delay, r.maximumDelay);
    const float whole = std::floor(delay);
    const float f = delay - whole;
    // Reads go back whole samples from firstPosition + i, and wrap once by the capacity when they
    // fall below wrapBelow.
    int position = r.firstPosition + i - static_cast<int>(whole);
    if (position < r.wrapBelow)
        position += r.capacity;
    // Every read index is clamped into 0..lastElement, so even extreme delays read inside the
    // array.
    const auto at = [&r](int index) { return r.data[std::clamp(index, 0, r.lastElement)]; };
    const float y0 = at(position), y1 = at(position - 1), y2 = at(position - 2), y3 = at(position - 3);
    const float w = f * (-1.0f / 6.0f) + 1.0f / 6.0f;
    const float step = y2 - y1;
    const float a = (y3 - y0) - 3.0f * step;
    const float b = 2.0f * y0 - 3.0f * y1 + y3;
    // A four-point interpolation in factored form. With a whole-number delay, f is 0 and the
    // result is exactly y1, the point one before position.
    return y1 + f * (step - w * (a * f + b));
}

TEST_P(VectorOpsOnTarget, LagrangeRingReadFollowsTheFormulaBitForBit)
{
    enum class Times
    {
        slowSweep, // neighbouring reads close together: points picked from a window of the ring
        jumps,     // arbitrary delays: points fetched one by one
        specials   // NaN, infinities, negative, zero and huge times
    };
    struct Case
    {
        int capacity;
        int firstPosition;
        int length;
        float maximumDelay; // samples
        Times times;
    };
    // Cases include a negative first position, positions near the ring's end, rings shorter than
    // the read, a single-sample read and negative maximum delays.
    const Case cases[] = {
        {1888, 700, 64, 1821.0f, Times::slowSweep},  {1888, 700, 512, 1821.0f, Times::slowSweep},
        {1888, -64, 100, 1821.0f, Times::slowSweep}, {1888, 1820, 333, 1821.0f, Times::slowSweep},
        {1888, 300, 17, 1821.0f, Times::jumps},      {1888, 1000, 4096, -2208.0f, Times::jumps},
        {1888, 5, 129, 1759.0f, Times::specials},    {68, 10, 200, -132.0f, Times::slowSweep},
        {68, 3, 64, 1.0f, Times::jumps},             {20, 7, 50, 30.0f, Times::slowSweep},
        {3712, 2000, 1, 3645.0f, Times::specials},   {7360, 7295, 1000, 7293.0f, Times::slowSweep},
    };
    constexpr float rate = 48000.0f;
    std::mt19937 rng(11);
    for (const Case& c : cases)
    {
        SCOPED_TRACE("capacity " + std::to_string(c.capacity) + ", first position " + std::to_string(c.firstPosition) +
                     ", length " + std::to_string(c.length) + ", times " + std::to_string(static_cast<int>(c.times)));
        // Random samples in -1..1, four more than the capacity.
        std::vector<float> ring(static_cast<std::size_t>(c.capacity + 4));
        for (float& x : ring)
            x = std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng);
        const RingReadSetup setup{ring.data(), c.capacity + 3, c.capacity, 4, c.firstPosition, rate, 64.0f,
                                  c.maximumDelay};
        std::vector<float> seconds(static_cast<std::size_t>(c.length));
        // A centre of 2 to 30 ms, which is 96 to 1440 samples at 48 kHz, swept by up to 30 percent
        // either way.
        const float centre = std::uniform_real_distribution<float>(0.002f, 0.03f)(rng);
        for (std::size_t i = 0; i < seconds.size(); ++i)
        {
            const float sweep = centre * (1.0f + 0.3f * std::sin(0.004f * static_cast<float>(i)));
            const float jump = std::uniform_real_distribution<float>(-0.01f, 0.05f)(rng);
            const float specials[] = {notANumber, infinity, -infinity, -0.002f, 0.0f, -0.0f, 1e30f, jump};
            // For special times, the eight values repeat every eight elements.
            seconds[i] = c.times == Times::slowSweep ? sweep
                         : c.times == Times::jumps   ? jump
                                                     : specials[i % std::size(specials)];
        }
        // The output is one float off alignment and guarded on both sides.
        TestBlock out(c.length, 1);
        const AllocationCounter allocations;
        LagrangeRingRead(setup, seconds.data(), out.data(), c.length);
        EXPECT_EQ(allocations.count(), 0u);
        ASSERT_TRUE(out.guardsIntact()) << "wrote outside the block";
        for (int i = 0; i < c.length; ++i)
        {
            const float expected = lagrangeRingReference(setup, seconds[static_cast<std::size_t>(i)], i);
            // The vector read must equal the scalar formula bit for bit.
            ASSERT_TRUE(sameFloat(out[i], expected))
                << "element " << i << ": " << describe(out[i]) << ", expected " << describe(expected);
        }
    }
}

TEST_P(VectorOpsOnTarget, VectorSlopeUsesTheExactIndexWithoutDrift)
{
    std::vector<float> ramp(4096);
    // Element i is 0.1f * i computed directly, so element 4095 equals 0.1f * 4095 with no
    // accumulated error.
    VectorSlope(ramp.data(), 4096, 0.0f, 0.1f);
    EXPECT_EQ(ramp[0], 0.0f);
    EXPECT_EQ(ramp[4095], 0.1f * 4095.0f);
    EXPECT_EQ(ramp[1000], 0.1f * 1000.0f);
}

struct SpecialValue
{
    const char* operation;
    float x;
    float y; // the exponent, for Pow
    double expected;
    double maxUlp; // 0: bit for bit (sign of zero included)
};

void runSpecial(const SpecialValue& row, float* out, int len)
{
    // Every element gets the same input, so the body and the tail both see the special.
    const std::vector<float> xs = filled(len, row.x), ys = filled(len, row.y);
    const std::string op = row.operation;
    // Dispatches on the operation's name; an unknown name fails the test rather than leaving the
    // output unchecked.
    if (op == "Exp")
        Exp(xs.data(), out, len);
    else if (op == "Ln")
        Ln(xs.data(), out, len);
    else if (op == "Pow")
        Pow(xs.data(), ys.data(), out, len);
    else if (op == "Sin")
        Sin(xs.data(), out, len);
    else if (op == "Tanh")
        Tanh(xs.data(), out, len);
    else if (op == "Frac")
        Frac(xs.data(), out, len);
    else if (op == "Floor")
        Floor(xs.data(), out, len);
    else
        ADD_FAILURE() << "unknown operation " << op;
}

// Pow rows follow the C library's special cases: pow(x, 0) and pow(1, y) are 1 even for NaN,
// pow(-0, odd negative) is -infinity, and a negative base with a non-integer exponent is NaN. Exp
// overflows to infinity at 88.8 and underflows to 0 at -104.5. Tanh is exactly plus or minus 1
// from 9.1 upwards. Frac is x - floor(x), so Frac(-0.25) is 0.75. 8388607.5 is near 2^23, where
// floats stop holding halves.
const SpecialValue specialValues[] = {
    {"Exp", 0.0f, 0, 1.0, 0},
    {"Exp", -0.0f, 0, 1.0, 0},
    {"Exp", 88.72f, 0, std::exp(static_cast<double>(88.72f)), VectorMathMaxError::expUlp},
    {"Exp", 88.8f, 0, exactInfinity, 0},
    {"Exp", 1e30f, 0, exactInfinity, 0},
    {"Exp", infinity, 0, exactInfinity, 0},
    {"Exp", -87.5f, 0, std::exp(-87.5), VectorMathMaxError::expUlp}, // subnormal result
    {"Exp", -104.5f, 0, 0.0, 0},
    {"Exp", -1e30f, 0, 0.0, 0},
    {"Exp", -infinity, 0, 0.0, 0},
    {"Exp", notANumber, 0, exactNotANumber, 0},
    {"Ln", 1.0f, 0, 0.0, 0},
    {"Ln", 0.0f, 0, -exactInfinity, 0},
    {"Ln", -0.0f, 0, -exactInfinity, 0},
    {"Ln", 1e-45f, 0, std::log(static_cast<double>(1e-45f)), VectorMathMaxError::lnUlp},
    {"Ln", 3.4e38f, 0, std::log(static_cast<double>(3.4e38f)), VectorMathMaxError::lnUlp},
    {"Ln", infinity, 0, exactInfinity, 0},
    {"Ln", -1.0f, 0, exactNotANumber, 0},
    {"Ln", -infinity, 0, exactNotANumber, 0},
    {"Ln", notANumber, 0, exactNotANumber, 0},
    {"Pow", 0.0f, 3.0f, 0.0, 0},
    {"Pow", 0.0f, 1.0f / 3.0f, 0.0, 0},
    {"Pow", -0.0f, 3.0f, -0.0, 0},
    {"Pow", -0.0f, 1.0f / 3.0f, 0.0, 0},
    {"Pow", 0.5f, 3.0f, 0.125, 0},
    {"Pow", 0.125f, 1.0f / 3.0f, std::pow(0.125, static_cast<double>(1.0f / 3.0f)), VectorMathMaxError::powUlp},
    {"Pow", 1e-13f, 3.0f, std::pow(static_cast<double>(1e-13f), 3.0), VectorMathMaxError::powUlp}, // subnormal
    {"Pow", 1.0f, 3.0f, 1.0, 0},
    {"Pow", 1.0f, 1.0f / 3.0f, 1.0, 0},
    {"Pow", 1.0f, infinity, 1.0, 0},
    {"Pow", 1.0f, notANumber, 1.0, 0},
    {"Pow", 0.0f, 0.0f, 1.0, 0},
    {"Pow", notANumber, 0.0f, 1.0, 0},
    {"Pow", infinity, 0.0f, 1.0, 0},
    {"Pow", 2.0f, 200.0f, exactInfinity, 0},
    {"Pow", 0.5f, 200.0f, 0.0, 0},
    {"Pow", 0.5f, infinity, 0.0, 0},
    {"Pow", 2.0f, -infinity, 0.0, 0},
    {"Pow", 0.0f, -1.0f, exactInfinity, 0},
    {"Pow", -0.0f, -3.0f, -exactInfinity, 0},
    {"Pow", -2.0f, 3.0f, -8.0, 0},
    {"Pow", -2.0f, 2.0f, 4.0, 0},
    {"Pow", -1.0f, infinity, 1.0, 0},
    {"Pow", -infinity, 3.0f, -exactInfinity, 0},
    {"Pow", -infinity, 0.5f, exactInfinity, 0},
    {"Pow", -8.0f, 1.0f / 3.0f, exactNotANumber, 0},
    {"Pow", notANumber, 1.0f, exactNotANumber, 0},
    {"Pow", 2.0f, notANumber, exactNotANumber, 0},
    {"Sin", 0.0f, 0, 0.0, 0},
    {"Sin", -0.0f, 0, -0.0, 0},
    {"Sin", 3.14159274f, 0, std::sin(static_cast<double>(3.14159274f)), VectorMathMaxError::sinUlp},
    {"Sin", 1000.0f, 0, std::sin(1000.0), VectorMathMaxError::sinUlp},
    {"Sin", 40000.0f, 0, std::sin(40000.0), 1},
    {"Sin", 1e30f, 0, std::sin(static_cast<double>(1e30f)), 1},
    {"Sin", infinity, 0, exactNotANumber, 0},
    {"Sin", -infinity, 0, exactNotANumber, 0},
    {"Sin", notANumber, 0, exactNotANumber, 0},
    {"Tanh", 0.0f, 0, 0.0, 0},
    {"Tanh", -0.0f, 0, -0.0, 0},
    {"Tanh", 1e-30f, 0, std::tanh(static_cast<double>(1e-30f)), VectorMathMaxError::tanhUlp},
    {"Tanh", 9.1f, 0, 1.0, 0},
    {"Tanh", 1e30f, 0, 1.0, 0},
    {"Tanh", -1e30f, 0, -1.0, 0},
    {"Tanh", 3.4e38f, 0, 1.0, 0},
    {"Tanh", infinity, 0, 1.0, 0},
    {"Tanh", -infinity, 0, -1.0, 0},
    {"Tanh", notANumber, 0, exactNotANumber, 0},
    {"Frac", 2.75f, 0, 0.75, 0},
    {"Frac", 3.0f, 0, 0.0, 0},
    {"Frac", -0.25f, 0, 0.75, 0},
    {"Frac", -3.0f, 0, 0.0, 0},
    {"Frac", -1e-10f, 0, exactFloat(largestBelowOne), 0},
    {"Frac", 1e10f, 0, 0.0, 0},
    {"Frac", notANumber, 0, exactNotANumber, 0},
    {"Floor", 2.5f, 0, 2.0, 0},
    {"Floor", -0.5f, 0, -1.0, 0},
    {"Floor", -2.5f, 0, -3.0, 0},
    {"Floor", -0.0f, 0, -0.0, 0},
    {"Floor", 8388607.5f, 0, 8388607.0, 0},
    {"Floor", -8388607.5f, 0, -8388608.0, 0},
    {"Floor", 1e10f, 0, 1e10, 0},
    {"Floor", -infinity, 0, -exactInfinity, 0},
    {"Floor", notANumber, 0, exactNotANumber, 0},
};

TEST_P(VectorOpsOnTarget, SpecialValuesInBodyAndTail)
{
    constexpr int length = 37; // full vectors of every width, then a tail
    for (const SpecialValue& row : specialValues)
    {
        SCOPED_TRACE(std::string(row.operation) + "(" + describe(row.x) + ", " + describe(row.y) + ")");
        std::vector<float> out(length);
        runSpecial(row, out.data(), length);
        // With maxUlp 0, the sign of a zero must match as well.
        for (const float actual : out)
            if (row.maxUlp == 0.0)
                ASSERT_TRUE(sameFloat(actual, static_cast<float>(row.expected)))
                    << describe(actual) << ", expected " << row.expected;
            else
                ASSERT_LE(ulpError(actual, row.expected), row.maxUlp) << describe(actual) << ", expected " << row.expected;
    }
}

//--------------------------------------------------------------------------------------------------
// Error bounds of the transcendentals over dense sweeps, against double precision.

float floatFromBits(uint32_t bits)
{
    float x;
    // memcpy reinterprets the bits without breaking the aliasing rules.
    std::memcpy(&x, &bits, sizeof(x));
    return x;
}

uint32_t bitsFromFloat(float x)
{
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof(bits));
    return bits;
}

// Every `stride`-th float between 0 and `limit` (both signs): even coverage of every binade.
std::vector<float> everyNthFloat(float limit, uint32_t stride, bool bothSigns)
{
    std::vector<float> xs;
    // Positive floats sort in the same order as their bit patterns, so equal steps in bits give
    // even coverage of every binade, from +0 up to limit. With bothSigns, each value is also
    // stored negated.
    for (uint32_t bits = 0; bits <= bitsFromFloat(limit); bits += stride)
    {
        xs.push_back(floatFromBits(bits));
        if (bothSigns)
            xs.push_back(-floatFromBits(bits));
    }
    return xs;
}

std::vector<float> evenlySpaced(float low, float high, int count)
{
    std::vector<float> xs;
    // Includes both ends, so count must be at least 2.
    for (int i = 0; i < count; ++i)
        xs.push_back(low + (high - low) * static_cast<float>(i) / static_cast<float>(count - 1));
    return xs;
}

struct SweepResult
{
    double maxUlp = 0.0;
    float worstX = 0.0f;
};

SweepResult sweep(const std::vector<float>& xs, const std::function<void(const float*, float*, int)>& op,
                  double (*reference)(double))
{
    std::vector<float> out(xs.size());
    SweepResult result;
    // Runs the operation in chunks of at most longestLength.
    for (std::size_t start = 0; start < xs.size(); start += longestLength)
    {
        const auto len = static_cast<int>(std::min<std::size_t>(longestLength, xs.size() - start));
        op(xs.data() + start, out.data() + start, len);
    }
    for (std::size_t i = 0; i < xs.size(); ++i)
    {
        const double error = ulpError(out[i], reference(static_cast<double>(xs[i])));
        // Keeps the first input that shows the largest error, for the failure message.
        if (error > result.maxUlp)
            result = {error, xs[i]};
    }
    return result;
}

void expectWithinBound(const char* name, const SweepResult& result, double bound)
{
    EXPECT_LE(result.maxUlp, bound) << name << ": " << result.maxUlp << " ulp at x = " << describe(result.worstX);
}

// Plain wrappers give the overloaded std functions one address, to be passed as a function
// pointer.
double exactExp(double x) { return std::exp(x); }
double exactLog(double x) { return std::log(x); }
double exactSin(double x) { return std::sin(x); }
double exactTanh(double x) { return std::tanh(x); }

constexpr uint32_t sweepStride = 4099; // about a million floats across the whole float range

TEST_P(VectorOpsOnTarget, ExpWithinStatedErrorOverItsRange)
{
    // Half the stride doubles the density up to 110, past the overflow point. The dense sweep
    // covers -104 to 89.
    expectWithinBound("Exp", sweep(everyNthFloat(110.0f, sweepStride / 2, true), Exp, exactExp),
                      VectorMathMaxError::expUlp);
    expectWithinBound("Exp", sweep(evenlySpaced(-104.0f, 89.0f, 1 << 20), Exp, exactExp), VectorMathMaxError::expUlp);
}

TEST_P(VectorOpsOnTarget, LnWithinStatedErrorForEveryPositiveFloat)
{
    // Every positive float up to the largest, so 0 and the subnormals are included. The dense
    // sweep covers 0.5 to 2, around 1.
    expectWithinBound("Ln", sweep(everyNthFloat(std::numeric_limits<float>::max(), sweepStride, false), Ln, exactLog),
                      VectorMathMaxError::lnUlp);
    expectWithinBound("Ln", sweep(evenlySpaced(0.5f, 2.0f, 1 << 20), Ln, exactLog), VectorMathMaxError::lnUlp);
}

TEST_P(VectorOpsOnTarget, SinWithinStatedErrorUpToItsFastRangeAndBeyond)
{
    // Half the stride doubles the density up to 32768.
    expectWithinBound("Sin", sweep(everyNthFloat(32768.0f, sweepStride / 2, true), Sin, exactSin),
                      VectorMathMaxError::sinUlp);
    // The engine's phase range, densely.
    expectWithinBound("Sin", sweep(evenlySpaced(-1.6f, 4.8f, 1 << 20), Sin, exactSin), VectorMathMaxError::sinUlp);
    // Near multiples of pi, where the result is small and the argument reduction must be exact.
    std::vector<float> nearZeros;
    // For each float nearest k * pi, with k from -330 to 330, takes the 64 bit patterns from 32
    // below it to 31 above.
    for (int k = -330; k <= 330; ++k)
    {
        const auto zero = static_cast<float>(k * 3.14159265358979323846);
        uint32_t bits = bitsFromFloat(zero);
        for (uint32_t step = 0; step < 64; ++step)
            nearZeros.push_back(floatFromBits(bits - 32 + step));
    }
    expectWithinBound("Sin", sweep(nearZeros, Sin, exactSin), VectorMathMaxError::sinUlp);
    // Beyond the fast range the C library's sine takes over.
    expectWithinBound("Sin", sweep(everyNthFloat(std::numeric_limits<float>::max(), sweepStride, true), Sin, exactSin),
                      VectorMathMaxError::sinUlp);
}

TEST_P(VectorOpsOnTarget, FastTanhWithinStatedAbsoluteErrorAndNeverBeyondOne)
{
    // A sparse sweep of the whole float range, a dense one over -10..10, and infinities, zeros and
    // tiny values.
    std::vector<float> xs = everyNthFloat(std::numeric_limits<float>::max(), sweepStride, true);
    const std::vector<float> dense = evenlySpaced(-10.0f, 10.0f, 1 << 20);
    xs.insert(xs.end(), dense.begin(), dense.end());
    xs.insert(xs.end(), {infinity, -infinity, 0.0f, -0.0f, 1e-30f, -1e-30f, 1e-40f});
    std::vector<float> out(xs.size());
    for (std::size_t start = 0; start < xs.size(); start += longestLength)
    {
        const auto len = static_cast<int>(std::min<std::size_t>(longestLength, xs.size() - start));
        FastTanh(xs.data() + start, out.data() + start, len);
    }
    double largest = 0.0;
    float worst = 0.0f;
    for (std::size_t i = 0; i < xs.size(); ++i)
    {
        const double error = std::abs(static_cast<double>(out[i]) - std::tanh(static_cast<double>(xs[i])));
        // Written as !(error <= largest), so a NaN error is also recorded as the worst.
        if (!(error <= largest))
        {
            largest = error;
            worst = xs[i];
        }
        // The output must never exceed 1 in magnitude, for any input.
        ASSERT_LE(std::abs(out[i]), 1.0f) << describe(xs[i]);
    }
    EXPECT_LE(largest, VectorMathMaxError::fastTanhAbsolute) << "at x = " << describe(worst);

    // NaN is checked on its own, because the sweep contains no NaN inputs.
    const float nan = notANumber;
    float nanOut = 0.0f;
    FastTanh(&nan, &nanOut, 1);
    EXPECT_TRUE(std::isnan(nanOut));
}

TEST_P(VectorOpsOnTarget, TanhWithinStatedErrorForEveryFloat)
{
    expectWithinBound("Tanh", sweep(everyNthFloat(std::numeric_limits<float>::max(), sweepStride, true), Tanh, exactTanh),
                      VectorMathMaxError::tanhUlp);
    expectWithinBound("Tanh", sweep(evenlySpaced(-10.0f, 10.0f, 1 << 20), Tanh, exactTanh), VectorMathMaxError::tanhUlp);

    // Saturated exactly, as the feedback path relies on.
    const std::vector<float> large = evenlySpaced(9.1f, 1000.0f, 1 << 16);
    std::vector<float> negated(large.size()), out(large.size());
    std::transform(large.begin(), large.end(), negated.begin(), [](float x) { return -x; });
    // Every input from 9.1 to 1000 must give exactly 1, and its negation exactly -1.
    Tanh(large.data(), out.data(), static_cast<int>(large.size()));
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float y) { return y == 1.0f; }));
    Tanh(negated.data(), out.data(), static_cast<int>(negated.size()));
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float y) { return y == -1.0f; }));
}

TEST_P(VectorOpsOnTarget, PowWithinStatedErrorForCubesCubeRootsAndCurves)
{
    // 3 and 1/3, the cubic exponents, checked densely over 0..1.
    for (const float exponent : {3.0f, 1.0f / 3.0f})
    {
        SCOPED_TRACE("exponent " + describe(exponent));
        const auto xs = evenlySpaced(0.0f, 1.0f, 1 << 20);
        const auto ys = filled(static_cast<int>(xs.size()), exponent);
        std::vector<float> out(xs.size());
        Pow(xs.data(), ys.data(), out.data(), static_cast<int>(xs.size()));
        SweepResult worst;
        for (std::size_t i = 0; i < xs.size(); ++i)
        {
            const double error = ulpError(out[i], std::pow(static_cast<double>(xs[i]), static_cast<double>(exponent)));
            if (error > worst.maxUlp)
                worst = {error, xs[i]};
        }
        expectWithinBound("Pow", worst, VectorMathMaxError::powUlp);
    }

    // Bases across the whole float range with exponents of power curves, including subnormal results.
    const auto bases = everyNthFloat(std::numeric_limits<float>::max(), sweepStride, false);
    // Random exponents in -8..8 from a fixed seed; small bases with large exponents give subnormal
    // results.
    std::mt19937 rng(7);
    std::vector<float> exponents;
    for (std::size_t i = 0; i < bases.size(); ++i)
        exponents.push_back(std::uniform_real_distribution<float>(-8.0f, 8.0f)(rng));
    std::vector<float> out(bases.size());
    Pow(bases.data(), exponents.data(), out.data(), static_cast<int>(bases.size()));
    SweepResult worst;
    for (std::size_t i = 0; i < bases.size(); ++i)
    {
        const double error = ulpError(out[i], std::pow(static_cast<double>(bases[i]), static_cast<double>(exponents[i])));
        if (error > worst.maxUlp)
            worst = {error, bases[i]};
    }
    expectWithinBound("Pow", worst, VectorMathMaxError::powUlp);
}

//--------------------------------------------------------------------------------------------------
// Library set-up and the constant buffers.

TEST(VectorOpsLibrary, InitResolvesTheBestInstructionSetAndIsIdempotent)
{
    hwy::GetChosenTarget().DeInit(); // as in a fresh process
    vectorLibraryInit();
    // Resolved by the call itself, so no later operation examines the processor.
    EXPECT_TRUE(hwy::GetChosenTarget().IsInitialized());
    // availableVectorTargets lists the best instruction set first.
    const std::string best = availableVectorTargets().front().name;
    EXPECT_EQ(activeVectorTargetName(), best);

    const std::vector<float> xs = evenlySpaced(-3.0f, 3.0f, 100);
    std::vector<float> before(xs.size()), after(xs.size());
    Tanh(xs.data(), before.data(), 100);
    // Repeated calls keep both the target and the results.
    vectorLibraryInit();
    vectorLibraryInit();
    EXPECT_EQ(activeVectorTargetName(), best);
    Tanh(xs.data(), after.data(), 100);
    EXPECT_EQ(before, after);
}

TEST(VectorOpsLibrary, InitFromSeveralThreadsAtOnceIsHarmless)
{
    hwy::GetChosenTarget().DeInit();
    std::vector<std::thread> threads;
    // Four threads initialise at once after a reset, and the best target must still be chosen.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] { vectorLibraryInit(); });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(activeVectorTargetName(), availableVectorTargets().front().name);
}

TEST(VectorOpsLibrary, PinnedInstructionSetIsRestoredAfterwards)
{
    vectorLibraryInit();
    const auto targets = availableVectorTargets();
    ASSERT_FALSE(targets.empty());
    {
        // Pins the last target in the list; leaving the scope restores the first.
        const ScopedVectorTarget pin(targets.back().id);
        EXPECT_EQ(activeVectorTargetName(), targets.back().name);
    }
    EXPECT_EQ(activeVectorTargetName(), targets.front().name);
}

// Every element of both buffers holds the cubic exponent or the nearest float to its inverse, as
// the cubic range conversions need across a whole block; what they give through the vector
// library's power is checked next.
TEST(VectorOpsConstantBuffers, HoldCubicExponentsForAWholeBlock)
{
    const DspConstantBuffers& buffers = dspConstantBuffers();
    ASSERT_EQ(DspConstantBuffers::length, 4096);
    for (int i = 0; i < DspConstantBuffers::length; ++i)
    {
        ASSERT_EQ(buffers.exponent[i], 3.0f) << i;
        // The float nearest to 1/3.
        ASSERT_EQ(buffers.inverseExponent[i], 0.33333334f) << i;
    }
}

TEST(VectorOpsConstantBuffers, CubeAndCubeRootRoundTripThroughPow)
{
    vectorLibraryInit();
    const DspConstantBuffers& buffers = dspConstantBuffers();
    constexpr int length = DspConstantBuffers::length;
    const std::vector<float> values = evenlySpaced(0.0f, 1.0f, length);
    std::vector<float> cubed(length), back(length);
    // Cubes, then takes the cube root, through Pow with the buffers as exponent arrays. The cube
    // must be within powUlp, and the round trip within 4e-7.
    Pow(values.data(), buffers.exponent, cubed.data(), length);
    Pow(cubed.data(), buffers.inverseExponent, back.data(), length);
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        const double x = static_cast<double>(values[i]);
        ASSERT_LE(ulpError(cubed[i], x * x * x), VectorMathMaxError::powUlp) << describe(values[i]);
        ASSERT_NEAR(static_cast<double>(back[i]), x, 4e-7) << describe(values[i]);
    }
    // 0 and 1 map to themselves exactly, both ways.
    EXPECT_EQ(cubed.front(), 0.0f);
    EXPECT_EQ(back.front(), 0.0f);
    EXPECT_EQ(cubed.back(), 1.0f);
    EXPECT_EQ(back.back(), 1.0f);
}

//--------------------------------------------------------------------------------------------------
// Biquad sections.

// One section: lowpass at 1 kHz, 48 kHz sample rate, Q 0.7071 (b0, b1, b2, a0, a1, a2).
const float lowpassTaps[] = {0.00391612f, 0.00783224f, 0.00391612f, 1.0f, -1.81534108f, 0.83100557f};
// A second, different section: highpass at 200 Hz.
const float highpassTaps[] = {0.98165472f, -1.96330944f, 0.98165472f, 1.0f, -1.96297280f, 0.96364609f};

std::vector<float> testSignal(int length)
{
    // A fixed seed, so every call returns the same signal.
    std::mt19937 rng(99);
    std::vector<float> signal;
    for (int i = 0; i < length; ++i)
        signal.push_back(std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng));
    return signal;
}

// A biquad state in its own exactly-sized work buffer.
class BiquadUnderTest
{
public:
    // The buffer is sized by BiquadStateSize. BiquadInit sets state within it and loads the delay
    // values, starting from silence when delayLine is null.
    BiquadUnderTest(const float* taps, int sections, const float* delayLine = nullptr)
        : sectionCount(sections), buffer(AlignedAlloc(BiquadStateSize(sections)))
    {
        BiquadInit(&state, taps, sections, delayLine, buffer);
    }
    ~BiquadUnderTest() { AlignedFree(buffer); }
    // A copy would share the buffer and free it a second time.
    BiquadUnderTest(const BiquadUnderTest&) = delete;
    BiquadUnderTest& operator=(const BiquadUnderTest&) = delete;

    // Reuses the same buffer with new delay values, as the chunked tests do after every chunk.
    void reinitialise(const float* taps, const float* delayLine) { BiquadInit(&state, taps, sectionCount, delayLine, buffer); }
    void filter(float* x, int len) { BiquadFilter_I(x, len, state); }
    // Filters this section's block and the other one's in a single BiquadFilterPair_I call.
    void filterWith(BiquadUnderTest& other, float* x, float* otherX, int len)
    {
        BiquadFilterPair_I(x, state, otherX, other.state, len);
    }
    std::vector<float> delayLine() const
    {
        // Two delay values per section.
        std::vector<float> delays(static_cast<std::size_t>(2 * sectionCount));
        BiquadGetDelayLine(state, delays.data());
        return delays;
    }

private:
    int sectionCount;
    void* buffer;
    BiquadSectionState* state = nullptr;
};

TEST(VectorOpsBiquad, FollowsTheDifferenceEquation)
{
    std::vector<float> signal = testSignal(2000);
    const std::vector<float> input = signal;
    BiquadUnderTest biquad(lowpassTaps, 1);
    biquad.filter(signal.data(), static_cast<int>(signal.size()));

    // The difference equation in double precision, with a0 of 1: y = b0 x + b1 x1 + b2 x2 - a1 y1
    // - a2 y2.
    const auto tap = [](int i) { return static_cast<double>(lowpassTaps[i]); };
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t n = 0; n < input.size(); ++n)
    {
        const double x = static_cast<double>(input[n]);
        const double y = tap(0) * x + tap(1) * x1 + tap(2) * x2 - tap(4) * y1 - tap(5) * y2;
        ASSERT_NEAR(static_cast<double>(signal[n]), y, 1e-5) << "sample " << n;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
    }
}

TEST(VectorOpsBiquad, ChunksWithReinitialisationFromTheDelayLineContinueExactly)
{
    const float startDelays[] = {0.25f, -0.125f};
    const std::vector<float> input = testSignal(5000);
    std::vector<float> whole = input;
    BiquadUnderTest reference(lowpassTaps, 1, startDelays);
    reference.filter(whole.data(), static_cast<int>(whole.size()));

    // Chunks from one sample up to the whole block, rebuilt in between, must reproduce the
    // unbroken run exactly.
    for (const int chunk : {1, 3, 16, 333, 512, 4096})
    {
        SCOPED_TRACE("chunk " + std::to_string(chunk));
        std::vector<float> chunked = input;
        BiquadUnderTest biquad(lowpassTaps, 1, startDelays);
        for (int start = 0; start < static_cast<int>(chunked.size()); start += chunk)
        {
            const int len = std::min(chunk, static_cast<int>(chunked.size()) - start);
            biquad.filter(chunked.data() + start, len);
            // As the engine does every chunk: rebuild the section from the previous delay values.
            const std::vector<float> delays = biquad.delayLine();
            // Rebuilding from the delay values must lose nothing of the section's state.
            biquad.reinitialise(lowpassTaps, delays.data());
        }
        ASSERT_EQ(chunked, whole);
    }
}

TEST(VectorOpsBiquad, NullDelayLineStartsFromSilence)
{
    std::vector<float> impulse(3, 0.0f);
    impulse[0] = 1.0f;
    BiquadUnderTest biquad(lowpassTaps, 1);
    biquad.filter(impulse.data(), 3);
    // From silence, the impulse response begins b0, then b1 - a1 * b0.
    EXPECT_EQ(impulse[0], lowpassTaps[0]);
    EXPECT_FLOAT_EQ(impulse[1], lowpassTaps[1] - lowpassTaps[4] * lowpassTaps[0]);
}

TEST(VectorOpsBiquad, TwoSectionsRunInSeries)
{
    float taps[12];
    std::copy_n(lowpassTaps, 6, taps);
    std::copy_n(highpassTaps, 6, taps + 6);
    // Two delay values per section: the first section's pair, then the second's.
    const float delays[] = {0.1f, -0.2f, 0.3f, 0.05f};

    std::vector<float> cascaded = testSignal(1000);
    std::vector<float> oneByOne = cascaded;
    BiquadUnderTest both(taps, 2, delays);
    both.filter(cascaded.data(), 1000);
    BiquadUnderTest first(lowpassTaps, 1, delays);
    BiquadUnderTest second(highpassTaps, 1, delays + 2);
    first.filter(oneByOne.data(), 1000);
    second.filter(oneByOne.data(), 1000);
    // Two sections in one state must equal the lowpass followed by the highpass, run separately.
    EXPECT_EQ(cascaded, oneByOne);

    std::vector<float> expectedDelays = first.delayLine();
    const std::vector<float> secondDelays = second.delayLine();
    expectedDelays.insert(expectedDelays.end(), secondDelays.begin(), secondDelays.end());
    // The combined delay line is the two sections' delay lines in order.
    EXPECT_EQ(both.delayLine(), expectedDelays);
}

TEST(VectorOpsBiquad, TapsAreNormalisedByA0AndZeroA0IsSilent)
{
    float doubled[6];
    for (int i = 0; i < 6; ++i)
        doubled[i] = 2.0f * lowpassTaps[i];
    std::vector<float> normalised = testSignal(500), scaled = normalised;
    BiquadUnderTest reference(lowpassTaps, 1);
    BiquadUnderTest withA0OfTwo(doubled, 1);
    reference.filter(normalised.data(), 500);
    withA0OfTwo.filter(scaled.data(), 500);
    // Doubling all six taps also doubles a0, and normalising by it gives bit-identical output.
    EXPECT_EQ(normalised, scaled);

    float noA0[6];
    std::copy_n(lowpassTaps, 6, noA0);
    noA0[3] = 0.0f;
    std::vector<float> silent = testSignal(500);
    BiquadUnderTest broken(noA0, 1);
    broken.filter(silent.data(), 500);
    // With a0 of zero, every output sample is zero.
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](float x) { return x == 0.0f; }));
}

TEST(VectorOpsBiquad, PairEqualsTwoSingleFiltersBitForBit)
{
    float twoSections[12];
    std::copy_n(lowpassTaps, 6, twoSections);
    std::copy_n(highpassTaps, 6, twoSections + 6);
    const float delays[] = {0.1f, -0.2f, 0.3f, 0.05f};
    struct Case
    {
        const float* firstTaps;
        int firstSections;
        const float* secondTaps;
        int secondSections;
        int chunk; // rebuilt from the delay values after every chunk, as the engine does
    };
    // Pairs of equal and of different section counts, with chunks from 1 sample to the whole
    // block.
    const Case cases[] = {{lowpassTaps, 1, lowpassTaps, 1, 1000}, {lowpassTaps, 1, highpassTaps, 1, 7},
                          {twoSections, 2, twoSections, 2, 333}, {twoSections, 2, highpassTaps, 1, 64},
                          {highpassTaps, 1, twoSections, 2, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.firstSections) + " and " + std::to_string(c.secondSections) + " sections, chunk " +
                     std::to_string(c.chunk));
        std::vector<float> firstAlone = testSignal(1000), secondAlone = testSignal(1000);
        // The second signal is reversed, so the two filters of the pair get different input.
        std::reverse(secondAlone.begin(), secondAlone.end());
        std::vector<float> firstPaired = firstAlone, secondPaired = secondAlone;
        BiquadUnderTest firstSingle(c.firstTaps, c.firstSections, delays);
        BiquadUnderTest secondSingle(c.secondTaps, c.secondSections, delays);
        BiquadUnderTest firstOfPair(c.firstTaps, c.firstSections, delays);
        BiquadUnderTest secondOfPair(c.secondTaps, c.secondSections, delays);
        for (int start = 0; start < 1000; start += c.chunk)
        {
            const int len = std::min(c.chunk, 1000 - start);
            firstSingle.filter(firstAlone.data() + start, len);
            secondSingle.filter(secondAlone.data() + start, len);
            // After each chunk, every filter is rebuilt from its own delay values with its own
            // taps.
            firstOfPair.filterWith(secondOfPair, firstPaired.data() + start, secondPaired.data() + start, len);
            for (BiquadUnderTest* biquad : {&firstSingle, &secondSingle, &firstOfPair, &secondOfPair})
                biquad->reinitialise(biquad == &firstSingle || biquad == &firstOfPair ? c.firstTaps : c.secondTaps,
                                     biquad->delayLine().data());
        }
        EXPECT_EQ(firstPaired, firstAlone);
        EXPECT_EQ(secondPaired, secondAlone);
        EXPECT_EQ(firstOfPair.delayLine(), firstSingle.delayLine());
        EXPECT_EQ(secondOfPair.delayLine(), secondSingle.delayLine());
    }
}

TEST(VectorOpsAlignedAlloc, Gives64ByteAlignedBlocksAndRejectsNegativeSizes)
{
    // Sizes from 0 up to a whole 4096-float block.
    for (const int bytes : {0, 1, 28, 64, 100, 4096 * 4})
    {
        void* block = AlignedAlloc(bytes);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 64, 0u) << bytes;
        // Writes every byte, to show the whole size is usable.
        std::memset(block, 0, static_cast<std::size_t>(bytes));
        AlignedFree(block);
    }
    // A negative size throws std::bad_alloc, and freeing null is accepted.
    EXPECT_THROW(AlignedAlloc(-1), std::bad_alloc);
    AlignedFree(nullptr);
}
TEST_P(VectorOpsOnTarget, NonFiniteElementsAreMadeSilenceAndHugeOnesClamped)
{
    struct Case
    {
        int length;
        int specialAt; // -1: none
        float special;
    };
    // Specials in the body and in the tail; tiny values, negative zero and the limit itself are
    // within it; finite values beyond it are clamped.
    const float limit = 1.0e6f;
    const float tiny = std::numeric_limits<float>::denorm_min();
    const float largest = std::numeric_limits<float>::max();
    const Case cases[] = {{0, -1, 0.0f},        {1, 0, notANumber},    {17, -1, 0.0f},      {512, -1, 0.0f},
                          {512, 0, notANumber}, {512, 300, infinity},  {37, 36, -infinity}, {33, 32, notANumber},
                          {64, 5, tiny},        {64, 63, -largest},    {7, 3, -0.0f},       {512, 100, 1.2e38f},
                          {37, 36, 1.0e7f},     {64, 8, -limit},       {33, 32, limit},     {16, 15, std::nextafter(limit, largest)}};
    // Ordinary values lie in -1..1, so only the special can fall outside the limit.
    std::mt19937 rng(5);
    for (const Case& c : cases)
    {
        SCOPED_TRACE("length " + std::to_string(c.length) + ", special at " + std::to_string(c.specialAt));
        std::vector<float> values;
        for (int i = 0; i < c.length; ++i)
            values.push_back(std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng));
        if (c.specialAt >= 0)
            values[static_cast<std::size_t>(c.specialAt)] = c.special;
        // NaN fails fabs(x) <= limit, so NaN and infinities make AllWithin false, as do finite
        // values past the limit.
        const bool within = std::all_of(values.begin(), values.end(), [&](float x) { return std::fabs(x) <= limit; });
        EXPECT_EQ(AllWithin(values.data(), c.length, limit), within);

        // Filled with 1.0 so that any element the function skipped would show.
        std::vector<float> limited(values.size(), 1.0f);
        ZeroNonFiniteAndClamp(values.data(), limited.data(), c.length, limit);
        for (std::size_t i = 0; i < values.size(); ++i)
        {
            // Non-finite values become +0, and finite values are clamped to plus or minus the
            // limit; one float past the limit is clamped to it. Comparing bits keeps -0 and the
            // smallest subnormal exactly as they were.
            const float expected = std::isfinite(values[i]) ? std::clamp(values[i], -limit, limit) : 0.0f;
            EXPECT_EQ(std::bit_cast<uint32_t>(limited[i]), std::bit_cast<uint32_t>(expected)) << "at " << i;
        }
    }
}
} // namespace
