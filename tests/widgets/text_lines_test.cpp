// Wrapping text into lines: each font, width and line limit gets its own lines,
// however often and in whatever order the same text is asked for.

#include "ui/kit/text_lines.h"

#include <gtest/gtest.h>

namespace {

QFont pixelFont(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

TEST(WrapLines, EachFontWidthAndLimitKeepsItsOwnLines)
{
    const QString text = QStringLiteral("Comptes de charges et de produits de l’exercice clos");
    struct Case {
        QFont font;
        double width;
        int maxLines;
    };
    const Case cases[] = {
        {pixelFont(10), 4000, 0}, {pixelFont(10), 120, 0}, {pixelFont(30), 120, 0}, {pixelFont(10), 120, 2}};
    QList<QStringList> first;
    for (const Case& c : cases)
        first << ui::wrapLines(text, c.font, c.width, c.maxLines);

    EXPECT_EQ(first[0], QStringList{text});
    EXPECT_GT(first[1].size(), 2);
    EXPECT_GT(first[2].size(), first[1].size());
    ASSERT_EQ(first[3].size(), 2);
    EXPECT_EQ(first[3][0], first[1][0]);
    EXPECT_TRUE(first[3][1].endsWith(QChar(0x2026)));

    for (int i = int(std::size(cases)) - 1; i >= 0; --i)
        EXPECT_EQ(ui::wrapLines(text, cases[i].font, cases[i].width, cases[i].maxLines), first[i]) << i;
}

} // namespace
