// Wrapping text into lines: each font, width and line limit gets its own lines,
// however often and in whatever order the same text is asked for; the same for
// the widest word of a text in each font.

#include "ui/kit/text_lines.h"

#include <QFontMetricsF>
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

TEST(WidestWord, EachFontKeepsItsOwnWidth)
{
    const QString text = QStringLiteral("Un intitulé   d’exercice");
    const QFont fonts[] = {pixelFont(10), pixelFont(30), pixelFont(10)};
    QList<double> widths;
    for (const QFont& font : fonts)
        widths << ui::widestWord(text, font);
    EXPECT_EQ(widths[0], QFontMetricsF(fonts[0]).horizontalAdvance(QStringLiteral("d’exercice")));
    EXPECT_GT(widths[1], 2 * widths[0]);
    EXPECT_EQ(widths[2], widths[0]);
    EXPECT_EQ(ui::widestWord(QStringLiteral("Un intitulé"), fonts[0]),
              QFontMetricsF(fonts[0]).horizontalAdvance(QStringLiteral("intitulé")));
}

} // namespace
