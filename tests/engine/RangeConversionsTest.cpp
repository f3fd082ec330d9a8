/*
 * Tests the range conversions, which map positions in 0..1 to values in a range and back, in place
 * over whole buffers. The note scale is geometric, so its middle position gives the geometric mean
 * of the ends. The cubic scale maps position p to minimum + (maximum - minimum) * p^3. Both clamp
 * inputs outside their domain, and each pair must invert the other to within 2e-4.
 */
#include "engine/parameters/RangeConversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Converts a single value through the buffer interface by passing a length of one.
float convertOne(RangeConversion convert, float minimum, float maximum, float value)
{
    convert(minimum, maximum, &value, 1);
    return value;
}

struct ConversionCase
{
    RangeConversion convert;
    float minimum;
    float maximum;
    float input;
    float expected;
    float tolerance;
};

TEST(RangeConversions, KnownValues)
{
    // Worked values: sqrt(20 * 20000) = 632.456 at position 0.5. 0.025 + (10 - 0.025) * 0.5^3 =
    // 0.025 + 1.246875 = 1.271875. 2000 is 1/8 of 16000, whose cube root is 0.5. Positions below 0
    // or above 1, and values outside the range, clamp to the ends.
    const ConversionCase cases[] = {
        {noteScaleToValue, 20.0f, 20000.0f, 0.0f, 20.0f, 0.01f},
        {noteScaleToValue, 20.0f, 20000.0f, 1.0f, 20000.0f, 1.0f},
        {noteScaleToValue, 20.0f, 20000.0f, 0.5f, 632.456f, 0.1f}, // geometric middle
        {noteScaleToValue, 20.0f, 20000.0f, -0.5f, 20.0f, 0.01f},  // positions clamp
        {noteScaleToValue, 20.0f, 20000.0f, 1.5f, 20000.0f, 1.0f},
        {noteScaleToNormalised, 20.0f, 20000.0f, 632.456f, 0.5f, 1e-4f},
        {noteScaleToNormalised, 20.0f, 20000.0f, 5.0f, 0.0f, 1e-5f}, // values clamp
        {noteScaleToNormalised, 20.0f, 20000.0f, 90000.0f, 1.0f, 1e-5f},
        {cubicToValue, 0.025f, 10.0f, 0.5f, 1.271875f, 1e-5f},
        {cubicToValue, 0.025f, 10.0f, 0.0f, 0.025f, 1e-6f},
        {cubicToValue, 0.025f, 10.0f, 1.0f, 10.0f, 1e-5f},
        {cubicToValue, 0.0f, 16000.0f, 2.0f, 16000.0f, 0.01f},
        {cubicToNormalised, 0.025f, 10.0f, 1.271875f, 0.5f, 1e-5f},
        {cubicToNormalised, 0.0f, 16000.0f, 2000.0f, 0.5f, 1e-5f},
        {cubicToNormalised, 0.0f, 16000.0f, -5.0f, 0.0f, 0.0f},
        {cubicToNormalised, 0.0f, 16000.0f, 20000.0f, 1.0f, 1e-6f},
    };
    for (const ConversionCase& c : cases)
        EXPECT_NEAR(convertOne(c.convert, c.minimum, c.maximum, c.input), c.expected, c.tolerance)
            << "range " << c.minimum << ".." << c.maximum << " input " << c.input;
}

struct RoundTrip
{
    RangeConversion toValue;
    RangeConversion toNormalised;
    float minimum;
    float maximum;
};

TEST(RangeConversions, WholeBuffersRoundTrip)
{
    const RoundTrip trips[] = {{noteScaleToValue, noteScaleToNormalised, 20.0f, 20000.0f},
                               {cubicToValue, cubicToNormalised, 20.0f, 20000.0f},
                               {cubicToValue, cubicToNormalised, 0.0625f, 40.0f},
                               {cubicToValue, cubicToNormalised, 0.0f, 16000.0f},
                               {cubicToValue, cubicToNormalised, 0.025f, 10.0f}};
    const std::vector<float> positions = {0.0f, 0.05f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f};
    for (const RoundTrip& trip : trips)
    {
        std::vector<float> buffer = positions;
        trip.toValue(trip.minimum, trip.maximum, buffer.data(), static_cast<int>(buffer.size()));
        // Values must rise strictly with position on every range, including one that starts at 0.
        for (std::size_t i = 1; i < buffer.size(); ++i)
            EXPECT_GT(buffer[i], buffer[i - 1]) << "values rise with the position";
        trip.toNormalised(trip.minimum, trip.maximum, buffer.data(), static_cast<int>(buffer.size()));
        // Converting back must recover each position to within 2e-4.
        for (std::size_t i = 0; i < buffer.size(); ++i)
            EXPECT_NEAR(buffer[i], positions[i], 2e-4f) << "range " << trip.minimum << ".." << trip.maximum;
    }
}

TEST(RangeConversions, CubicConvertsBuffersLongerThanItsExponentVectors)
{
    // 5000 samples is more than the 4096-element constant exponent buffers hold, so the conversion
    // must also cover the samples beyond them. 0.5 cubed times 8 is 1, and converting back gives
    // 0.5.
    std::vector<float> buffer(5000, 0.5f);
    cubicToValue(0.0f, 8.0f, buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_FLOAT_EQ(buffer.front(), 1.0f);
    EXPECT_FLOAT_EQ(buffer.back(), 1.0f);
    cubicToNormalised(0.0f, 8.0f, buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_NEAR(buffer.back(), 0.5f, 1e-6f);
}
} // namespace
