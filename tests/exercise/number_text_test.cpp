#include "core/content/double_text.h"
#include "core/exercise/typed_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(NumberText, WritesTheShortestRoundTripText)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1500, "1500.0"},
        {12.5, "12.5"},
        {0.000001, "0.000001"},
        {0.0000015, "0.0000015"},
        {1e-7, "1e-7"},
        {1.5e-7, "1.5e-7"},
        {1e21, "1e+21"},
        {1.5e21, "1.5e+21"},
        {999999999999999900000.0, "999999999999999900000.0"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {-1500, "-1500.0"},
        {-0.25, "-0.25"},
        {0.1 + 0.2, "0.30000000000000004"},
        {123.456, "123.456"},
        {1, "1.0"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {std::nan(""), "NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(doubleToText(c.value).toStdString(), c.text);
}

TEST(NumberText, ReadsTypedNumbersInTheUsualNotation)
{
    const struct {
        const char16_t* text;
        std::optional<double> value;
    } cases[] = {
        {u"1500", 1500},
        {u"  -12.5\t", -12.5},
        {u"+3", 3},
        {u"5.", 5},
        {u".5", 0.5},
        {u"1e3", 1000},
        {u"1.5E-2", 0.015},
        {u"\u00A02\u00A0", 2},
        {u"1e999", std::numeric_limits<double>::infinity()},
        {u"1e-999", 0.0},
        {u"0.000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         u"00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         u"00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         u"000000000000000000000000000000000000000001",
         0.0},
        {u"12,5", std::nullopt},
        {u"1 500", std::nullopt},
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u".", std::nullopt},
        {u"-", std::nullopt},
        {u"1e", std::nullopt},
        {u"1e+", std::nullopt},
        {u"e5", std::nullopt},
        {u"NaN", std::nullopt},
        {u"Infinity", std::nullopt},
        {u"0x10", std::nullopt},
        {u"١٢", std::nullopt}, // only ASCII digits
        {u"--1", std::nullopt},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(readTypedNumber(text), c.value) << text.toStdString();
    }
}

} // namespace
