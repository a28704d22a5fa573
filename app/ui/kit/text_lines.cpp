/*
 * Wraps, elides and measures text for painting, keeping recent results in per-thread caches keyed
 * by the text and the font key, and for wrapping also by width and line cap. wrapLines and
 * widestWord look results up through remembered and measure only on a miss. layOutLines does the
 * line breaking with QTextLayout and elides the last allowed line, and drawLines paints such a
 * list line by line.
 */
#include "text_lines.h"

#include "core/theme/spacing.h"

#include <QCache>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

struct WrapRequest {
    QString text;
    QString font; // QFont::key(): family, size, weight, style
    double width;
    int maxLines;
    bool operator==(const WrapRequest&) const = default;
};

size_t qHash(const WrapRequest& request, size_t seed = 0)
{
    // The width is hashed as a double, so widths that differ only slightly make separate entries.
    return qHashMulti(seed, request.text, request.font, request.width, request.maxLines);
}

struct WordsRequest {
    QString text;
    QString font; // QFont::key()
    bool operator==(const WordsRequest&) const = default;
};

size_t qHash(const WordsRequest& request, size_t seed = 0)
{
    return qHashMulti(seed, request.text, request.font);
}

// Layouts ask for the same measure many times (size hints, height for width,
// then paint), and measuring text costs far more than a look-up.
template <typename Request, typename T, typename Measure>
T remembered(QCache<Request, T>& cache, Request request, Measure measure)
{
    // On a hit the cached value is copied out; the cache keeps ownership of its object.
    if (const T* known = cache.object(request))
        return *known;
    T value = measure();
    // QCache takes ownership of the new object; at the default cost of 1 it holds up to its
    // capacity in entries and evicts the least recently used.
    cache.insert(std::move(request), new T(value));
    return value;
}

QStringList layOutLines(const QString& text, const QFont& font, double width, int maxLines)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<int> starts;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // At least 1, so a zero or negative width still gives each line a positive width to fill.
        line.setLineWidth(std::max(1.0, width));
        starts << line.textStart();
    }
    layout.endLayout();
    QStringList lines;
    // A maxLines of 0 or less keeps every line.
    for (qsizetype i = 0; i < starts.size() && (maxLines <= 0 || i < maxLines); ++i) {
        const int end = i + 1 < starts.size() ? starts[i + 1] : int(text.size());
        // On the last allowed line, if text follows it, the whole rest is elided: text that wraps
        // into 4 lines with maxLines 2 gives line one, then everything from line two onward,
        // ending with an ellipsis.
        if (i == maxLines - 1 && end < text.size())
            lines << QFontMetricsF(font).elidedText(text.mid(starts[i]).trimmed(), Qt::ElideRight, width);
        else
            lines << text.mid(starts[i], end - starts[i]).trimmed();
    }
    return lines;
}

} // namespace

QStringList wrapLines(const QString& text, const QFont& font, double width, int maxLines)
{
    // Each thread has its own cache, so no cache is shared between threads.
    thread_local QCache<WrapRequest, QStringList> wrapped(2048);
    return remembered(wrapped, WrapRequest{text, font.key(), width, maxLines},
                      [&] { return layOutLines(text, font, width, maxLines); });
}

double widestWord(const QString& text, const QFont& font)
{
    thread_local QCache<WordsRequest, double> widths(512);
    return remembered(widths, WordsRequest{text, font.key()}, [&] {
        const QFontMetricsF metrics(font);
        double widest = 0;
        static const QRegularExpression space(QStringLiteral("\\s+"));
        // Runs of whitespace separate words; empty or blank text gives 0.
        for (const QString& word : text.split(space, Qt::SkipEmptyParts))
            widest = std::max(widest, metrics.horizontalAdvance(word));
        return widest;
    });
}

double numberColumnWidth(const QFont& font, const QString& number)
{
    constexpr double minimum = 56;
    constexpr double gap = Spacing::xs;
    const QFontMetricsF metrics(font);
    const double widest =
        std::max(metrics.horizontalAdvance(QStringLiteral("0000")), metrics.horizontalAdvance(number));
    // E.g. four digits at 30 and the number at 40 give ceil(40 + 8) = 48, which is below the
    // minimum, so the result is 56.
    return std::max(minimum, std::ceil(widest + gap));
}

double drawLines(QPainter& painter, const QStringList& lines, double left, double top, double width,
                 double lineHeight)
{
    for (const QString& line : lines) {
        painter.drawText(QRectF(left, top, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        top += lineHeight;
    }
    // An empty list returns top unchanged.
    return top;
}

} // namespace ui
