#include "qstring_printer.h"

#include "core/content/double_text.h"

#include <gtest/gtest.h>

TEST(DoubleText, ShortestDecimalWithAPointOrExponentOutsideTheRange)
{
    const std::pair<double, const char*> cases[] = {
        {12.0, "12.0"},
        {12.5, "12.5"},
        {1500, "1500.0"},
        {0.000001, "0.000001"},
        {1e-7, "1e-7"},
        {1.5e-7, "1.5e-7"},
        {1e21, "1e+21"},
        {1.5e21, "1.5e+21"},
        {1e20, "100000000000000000000.0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-2.5, "-2.5"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {123.456, "123.456"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(doubleToText(value), QString::fromUtf8(text)) << value;
}
