/*
 * Converts buffers between normalised positions and parameter values in place, with pitch-linear
 * and cubic curves, each in two inverse directions built from the vector operations. Each
 * conversion clamps its input to its domain first, so out-of-range data still maps inside the
 * range.
 */
#include "engine/parameters/RangeConversions.h"

#include "engine/kernel/PitchConversions.h"
#include "engine/vector/DspConstantBuffers.h"
#include "engine/vector/VectorOps.h"

#include <algorithm>

using namespace ZefrinDSP;

namespace
{
constexpr float noteZeroHertz = 8.175799f;
// inverseNoteZeroHertz and semitonesPerLog are the reciprocals of noteZeroHertz and
// logPerSemitone, so the inverse conversion multiplies instead of dividing.
constexpr float inverseNoteZeroHertz = 0.1223122f;
constexpr float logPerSemitone = 0.05776227f;
constexpr float semitonesPerLog = 17.31234f;

void clampInPlace(float* buffer, int count, float low, float high)
{
    ThresholdBelow(buffer, buffer, count, low);
    ThresholdAbove_I(buffer, count, high);
}

// The cubic exponents come from constant vectors of fixed length, so longer buffers are
// converted piece by piece.
template <typename Convert>
void forEachConstantBufferPiece(float* buffer, int count, Convert convert)
{
    // A count at or below zero makes no call; otherwise each piece has the constant length except
    // a shorter last one, e.g. with length L, count 2L + 5 gives pieces L, L and 5.
    for (int start = 0; start < count; start += DspConstantBuffers::length)
        convert(buffer + start, std::min(DspConstantBuffers::length, count - start));
}
} // namespace

void noteScaleToValue(float minimum, float maximum, float* buffer, int count)
{
    // Works in note numbers: the position scales the span between the minimum's and the maximum's
    // notes, then multiplying by logPerSemitone, exponentiating and scaling by noteZeroHertz turns
    // the note back into hertz.
    const float lowestNote = hzToNote(minimum);
    const float noteSpan = hzToNote(maximum) - lowestNote;
    clampInPlace(buffer, count, 0.0f, 1.0f);
    MulC(buffer, noteSpan, buffer, count);
    AddC_I(lowestNote, buffer, count);
    MulC(buffer, logPerSemitone, buffer, count);
    Exp(buffer, buffer, count);
    MulC(buffer, noteZeroHertz, buffer, count);
}

void noteScaleToNormalised(float minimum, float maximum, float* buffer, int count)
{
    const float lowestNote = hzToNote(minimum);
    const float noteSpan = hzToNote(maximum) - lowestNote;
    clampInPlace(buffer, count, minimum, maximum);
    MulC(buffer, inverseNoteZeroHertz, buffer, count);
    Ln(buffer, buffer, count);
    MulC(buffer, semitonesPerLog, buffer, count);
    AddC_I(-lowestNote, buffer, count);
    DivC(buffer, noteSpan, buffer, count);
}

void cubicToValue(float minimum, float maximum, float* buffer, int count)
{
    // Each element is raised to the matching entry of the constant exponent buffer; with cubes,
    // 20..20000 at position 0.5 gives 0.125 x 19980 + 20 = 2517.5.
    const float* cube = dspConstantBuffers().exponent;
    forEachConstantBufferPiece(buffer, count, [=](float* piece, int length) {
        clampInPlace(piece, length, 0.0f, 1.0f);
        Pow(piece, cube, piece, length);
        MulC(piece, maximum - minimum, piece, length);
        AddC_I(minimum, piece, length);
    });
}

void cubicToNormalised(float minimum, float maximum, float* buffer, int count)
{
    const float* cubeRoot = dspConstantBuffers().inverseExponent;
    forEachConstantBufferPiece(buffer, count, [=](float* piece, int length) {
        clampInPlace(piece, length, minimum, maximum);
        AddC_I(-minimum, piece, length);
        DivC(piece, maximum - minimum, piece, length);
        Pow(piece, cubeRoot, piece, length);
    });
}
