/*
 * Tests how Parameter::valueToText turns a value into display text. By default the text follows
 * the range's unit: decimals, leading zeros and suffix, with milliseconds switching to seconds and
 * rates shown as periods. Choice names take priority over list values. Positions into names or
 * values are rounded, and positions outside the list throw. A text function receives the rounded
 * position, the value and the length limit. The global locale never changes the decimal point.
 */
#include "ParameterTestSupport.h"
#include "engine/parameters/Parameter.h"
#include "engine/parameters/ParameterUnits.h"

#include <gtest/gtest.h>

#include <locale>
#include <stdexcept>
#include <string>

namespace
{
struct TextCase
{
    int templateNumber;
    float value;
    const char* text;
};

// Lets googletest print each case in its failure messages.
std::ostream& operator<<(std::ostream& out, const TextCase& c)
{
    return out << "template " << c.templateNumber << " value " << c.value << " -> " << c.text;
}

class TemplateDisplayText : public testing::TestWithParam<TextCase>
{
};

TEST_P(TemplateDisplayText, FollowsTheUnitRules)
{
    const TextCase& c = GetParam();
    // Builds a parameter from the numbered template and compares its text under a 16-character
    // limit.
    const Parameter parameter(0, "P", rangeTemplate(c.templateNumber), 0.0f);
    EXPECT_EQ(parameter.valueToText(c.value, 16), c.text);
}

// Template 20 shows a rate as its period: 0.5 gives 2.0s, 4 gives 250ms and 1.25 gives 800ms.
// Templates 22 and 24 are times in milliseconds; for template 22, 1000 and above switch to seconds
// with one decimal. Template 1 shows Off at 0.4 and On at 0.6.
INSTANTIATE_TEST_SUITE_P(
    Templates, TemplateDisplayText,
    testing::Values(TextCase{25, 0.5f, ".50"}, TextCase{2, 0.5f, "0.5"}, TextCase{24, 15.0f, "15ms"},
                    TextCase{22, 1500.0f, "1.5s"}, TextCase{21, 9.5f, "9.5Hz"}, TextCase{21, 400.0f, "400Hz"},
                    TextCase{26, 1.0f, "1.00Hz"}, TextCase{20, 0.5f, "2.0s"}, TextCase{20, 4.0f, "250ms"},
                    TextCase{1, 0.4f, "Off"}, TextCase{1, 0.6f, "On"}, TextCase{19, -3.0f, "-3dB"},
                    // Small ranges: two decimals, leading zero dropped after the sign.
                    TextCase{12, -0.3f, "-.30"}, TextCase{16, 0.99f, ".99"},
                    // A range reaching 1 is not small.
                    TextCase{4, -0.3f, "-0.3"},
                    // Boundaries between milliseconds and seconds, for times and for periods.
                    TextCase{22, 999.0f, "999ms"}, TextCase{22, 1000.0f, "1.0s"}, TextCase{20, 1.25f, "800ms"},
                    TextCase{20, 1.0f, "1.0s"},
                    // Hertz: whole numbers from 10 Hz on.
                    TextCase{18, 10.0f, "10Hz"}, TextCase{18, 20000.0f, "20000Hz"},
                    TextCase{17, -90.0f, "-90\xC2\xB0"}, TextCase{8, -100.0f, "-100%"}, TextCase{13, -2.0f, "-2"},
                    TextCase{14, 7.0f, "7"}));

ParameterRangeTemplate templateWithUnit(int unit)
{
    // A 0 to 10 range with only the unit set: no names, no values and no text function.
    ParameterRangeTemplate range;
    range.minimum = 0.0f;
    range.maximum = 10.0f;
    range.unit = unit;
    return range;
}

TEST(ParameterDisplayText, UnitsWithoutTemplateShowOneDecimal)
{
    struct UnitCase
    {
        int unit;
        const char* text;
    };
    // The seconds unit appends "s" to one decimal. The unknown unit 42 falls back to plain text
    // like noUnit.
    const UnitCase cases[] = {{ParameterUnit::seconds, "2.5s"}, {ParameterUnit::noUnit, "2.5"}, {42, "2.5"}};
    for (const UnitCase& c : cases)
    {
        const Parameter parameter(0, "P", templateWithUnit(c.unit), 0.0f);
        EXPECT_EQ(parameter.valueToText(2.5f, 16), c.text) << "unit " << c.unit;
    }
}

TEST(ParameterDisplayText, ChoiceNamesComeFirstByRoundedPosition)
{
    ParameterRangeTemplate range = templateWithUnit(ParameterUnit::percent);
    range.choiceNames = {"Sine", "Square", "Random"};
    range.values = {1.0f, 2.0f, 3.0f};
    const Parameter parameter(0, "P", range, 0.0f);
    // 0.4 rounds to position 0 and 1.5 to position 2. Names are used even though the range also
    // has list values.
    EXPECT_EQ(parameter.valueToText(0.4f, 16), "Sine");
    EXPECT_EQ(parameter.valueToText(1.5f, 16), "Random");
}

TEST(ParameterDisplayText, PositionsOutsideTheListThrow)
{
    ParameterRangeTemplate choices = templateWithUnit(ParameterUnit::plain);
    choices.choiceNames = {"A", "B"};
    ParameterRangeTemplate values = templateWithUnit(ParameterUnit::plain);
    values.values = {0.5f, 1.0f};
    for (const ParameterRangeTemplate& range : {choices, values})
    {
        const Parameter parameter(0, "P", range, 0.0f);
        // With two entries, 1.5 rounds to 2 and -0.6 to -1; both are outside the list.
        EXPECT_THROW(parameter.valueToText(1.5f, 16), std::out_of_range);
        EXPECT_THROW(parameter.valueToText(-0.6f, 16), std::out_of_range);
    }
}

TEST(ParameterDisplayText, ListValuesShowTheirOwnDecimals)
{
    ParameterRangeTemplate range = templateWithUnit(ParameterUnit::milliseconds);
    range.values = {0.25f, 2.0f, 0.375f, 1.5f};
    const Parameter parameter(0, "P", range, 0.0f);
    // Each list value is printed with as many decimals as it needs, and the millisecond unit adds
    // no suffix.
    EXPECT_EQ(parameter.valueToText(0.0f, 16), "0.25");
    EXPECT_EQ(parameter.valueToText(1.0f, 16), "2");
    EXPECT_EQ(parameter.valueToText(2.0f, 16), "0.375");
    EXPECT_EQ(parameter.valueToText(3.0f, 16), "1.5");
}

TEST(ParameterDisplayText, ListValuesOfASmallRangeKeepTwoDecimals)
{
    ParameterRangeTemplate range = templateWithUnit(ParameterUnit::plain);
    range.minimum = 0.0f;
    range.maximum = 0.5f;
    range.values = {0.25f, 0.5f};
    const Parameter parameter(0, "P", range, 0.0f);
    // A 0 to 0.5 range counts as small, so list values also get two decimals with no leading zero.
    EXPECT_EQ(parameter.valueToText(0.0f, 16), ".25");
    EXPECT_EQ(parameter.valueToText(1.0f, 16), ".50");
}

TEST(ParameterDisplayText, TextFunctionGetsRoundedPositionValueAndLength)
{
    ParameterRangeTemplate range = templateWithUnit(ParameterUnit::percent);
    range.textFunction = [](int position, float value, int maximumLength) {
        return std::to_string(position) + "|" + std::to_string(static_cast<int>(value * 10.0f)) + "|"
               + std::to_string(maximumLength);
    };
    const Parameter parameter(0, "P", range, 0.0f);
    // 2.5 rounds to position 3. The value reaches the function unrounded, giving 25 tenths, and
    // the length limit arrives as 7.
    EXPECT_EQ(parameter.valueToText(2.5f, 7), "3|25|7");
}

// Hosts may run with a locale whose decimal separator is a comma.
struct CommaDecimals : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};

TEST(ParameterDisplayText, IgnoresTheGlobalLocale)
{
    // The new locale owns the facet. The previous global locale is restored before the check, so
    // the comma never outlives this test.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const Parameter parameter(0, "P", rangeTemplate(2), 0.0f);
    const std::string text = parameter.valueToText(0.5f, 16);
    std::locale::global(previous);
    EXPECT_EQ(text, "0.5");
}
} // namespace
