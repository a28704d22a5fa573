/*
 * Checks initialsOfName against a table of names and expected results. Leading and trailing spaces
 * are trimmed, including non-breaking, em, ideographic and byte-order-mark characters. At most two
 * code points are kept and upper-cased with full case mapping, so "ßa" gives three letters, and
 * "?" is returned when nothing is left.
 */
#include "ui/shell/initials.h"

#include <gtest/gtest.h>

TEST(Initials, FirstTwoCodePointsOfTheTrimmedNameUpperCased)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Camille Durand"), QStringLiteral("CA")},
        {QStringLiteral("  léa  "), QStringLiteral("LÉ")},
        {QStringLiteral("élodie"), QStringLiteral("ÉL")},
        {QStringLiteral("x"), QStringLiteral("X")},
        {QStringLiteral(" \u00A0z\u2003"), QStringLiteral("Z")},
        {QStringLiteral("\uFEFFanne"), QStringLiteral("AN")},
        {QString(), QStringLiteral("?")},
        {QStringLiteral("   "), QStringLiteral("?")},
        {QStringLiteral("\t\u3000\u202F\uFEFF"), QStringLiteral("?")},
        // An emoji is one character: never half of a surrogate pair.
        {QStringLiteral("\U0001F600ric"), QStringLiteral("\U0001F600R")},
        {QStringLiteral("\U0001F600\U0001F680x"), QStringLiteral("\U0001F600\U0001F680")},
        {QStringLiteral("\U0001F600"), QStringLiteral("\U0001F600")},
        // Full case mapping, as the rest of the application lower-cases.
        {QStringLiteral("ßa"), QStringLiteral("SSA")},
    };
    // Streaming the name into each failure message shows which row failed, since every row fails
    // at the same line.
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(initialsOfName(name), expected) << name.toStdString();
}
