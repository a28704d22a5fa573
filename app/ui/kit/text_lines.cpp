#include "text_lines.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace ui {

QStringList wrapLines(const QString& text, const QFont& font, double width, int maxLines)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<int> starts;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1.0, width));
        starts << line.textStart();
    }
    layout.endLayout();
    QStringList lines;
    for (qsizetype i = 0; i < starts.size() && (maxLines <= 0 || i < maxLines); ++i) {
        const int end = i + 1 < starts.size() ? starts[i + 1] : int(text.size());
        if (i == maxLines - 1 && end < text.size())
            lines << QFontMetricsF(font).elidedText(text.mid(starts[i]).trimmed(), Qt::ElideRight, width);
        else
            lines << text.mid(starts[i], end - starts[i]).trimmed();
    }
    return lines;
}

double widestWord(const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    static const QRegularExpression space(QStringLiteral("\\s+"));
    for (const QString& word : text.split(space, Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

double numberColumnWidth(const QFont& font, const QString& number)
{
    constexpr double minimum = 56;
    constexpr double gap = 8;
    const QFontMetricsF metrics(font);
    const double widest =
        std::max(metrics.horizontalAdvance(QStringLiteral("0000")), metrics.horizontalAdvance(number));
    return std::max(minimum, std::ceil(widest + gap));
}

} // namespace ui
