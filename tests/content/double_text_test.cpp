/*
 * Checks that doubleToText writes the shortest decimal that reads back as the same double, always
 * with a point or an exponent. Plain decimals run from 1e-6 up to 1e21; smaller and larger
 * magnitudes switch to exponent form, and infinity and NaN are spelled out. One table of values
 * and expected texts drives a single loop.
 */
#include "qstring_printer.h"

#include "core/content/double_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(DoubleText, ShortestDecimalWithAPointOrExponentOutsideTheRange)
{
    // Negative zero keeps its sign. 1e20 still prints in full, all twenty-one digits, because the
    // switch to an exponent happens only at 1e21.
    const std::pair<double, const char*> cases[] = {
        {1, "1.0"},
        {12.5, "12.5"},
        {1500, "1500.0"},
        {-1500, "-1500.0"},
        {-0.25, "-0.25"},
        {123.456, "123.456"},
        {0.1 + 0.2, "0.30000000000000004"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        // Plain decimal from 1e-6 up to, not including, 1e21.
        {0.000001, "0.000001"},
        {0.0000015, "0.0000015"},
        {1e20, "100000000000000000000.0"},
        {999999999999999900000.0, "999999999999999900000.0"},
        {1e-7, "1e-7"},
        {1.5e-7, "1.5e-7"},
        {1e21, "1e+21"},
        {1.5e21, "1.5e+21"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {std::nan(""), "NaN"},
    };
    // Streaming the value after the comparison prints the failing double next to the two texts.
    for (const auto& [value, text] : cases)
        EXPECT_EQ(doubleToText(value), QString::fromUtf8(text)) << value;
}
