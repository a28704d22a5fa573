/*
 * Checks readTypedNumber, which reads user-typed text as an optional double. The table pins the
 * accepted notation: surrounding spaces, tabs and no-break spaces are trimmed, a sign, a dot
 * decimal with digits on either side, and an exponent with digits. A comma, inner spaces,
 * hexadecimal, NaN/Infinity words and non-ASCII digits give nullopt. Overflow reads as infinity,
 * and underflow reads as zero.
 */
#include "core/exercise/typed_number.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(NumberText, ReadsTypedNumbersInTheUsualNotation)
{
    // Each row pairs the typed text with the expected result; nullopt means the text is refused.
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
        // Built from UTF-16 so that the non-ASCII rows reach the reader unchanged.
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(readTypedNumber(text), c.value) << text.toStdString();
    }
}

} // namespace
