#include "choice_row.h"

#include "icon.h"
#include "paint.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace ui {

namespace {
constexpr double markArea = 40;
constexpr double labelGap = 12;
constexpr TextStyle labelStyle = TextStyle::BodyLarge;

QSizePolicy wrappingPolicy()
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    return policy;
}

// The label on one line.
QSize rowSize(const AppTheme& t, const QString& text)
{
    const double width = markArea + labelGap + QFontMetricsF(t.font(labelStyle)).horizontalAdvance(text);
    const double height = std::max(40.0, t.lineHeight(labelStyle) + 12);
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

// The label wrapped to the row's width: a long one grows downwards rather
// than past the window.
int rowHeight(const AppTheme& t, const QString& text, int width)
{
    const QFontMetricsF metrics(t.font(labelStyle));
    const QRectF label(0, 0, std::max(1.0, width - markArea - labelGap), 1e6);
    const double wrapped = metrics.boundingRect(label, Qt::TextWordWrap, text).height();
    const double lines = std::max(1.0, std::round(wrapped / metrics.lineSpacing()));
    return static_cast<int>(
        std::ceil(std::max(40.0, std::max(wrapped, lines * t.lineHeight(labelStyle)) + 12)));
}

// As narrow as the longest word allows.
QSize rowMinimumSize(const AppTheme& t, const QString& text)
{
    const QFontMetricsF metrics(t.font(labelStyle));
    double widest = 0;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return {static_cast<int>(std::ceil(markArea + labelGap + widest)), rowSize(t, text).height()};
}

// Draws the state halo behind the mark and the label after it.
template <class Button> void paintRow(QPainter& p, const Button& row, const AppTheme& t, QRectF& mark)
{
    const AppColorScheme& s = t.colorScheme;
    mark = QRectF(0, (row.height() - markArea) / 2, markArea, markArea);
    if (row.isEnabled()) {
        const double layer = paint::stateOpacity(row.underMouse(), row.isDown());
        if (layer > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(paint::withAlpha(row.isChecked() ? s.primary : s.onSurface, layer));
            p.drawEllipse(mark);
        }
    }
    p.setFont(t.font(labelStyle));
    p.setPen(row.isEnabled() ? s.onSurface : paint::withAlpha(s.onSurface, paint::disabledContentOpacity));
    p.drawText(QRectF(markArea + labelGap, 0, row.width() - markArea - labelGap, row.height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, row.text());
}
} // namespace

RadioRow::RadioRow(const QString& text, QWidget* parent)
    : Themed<QAbstractButton>(parent)
{
    setText(text);
    setCheckable(true);
    setAutoExclusive(true);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(wrappingPolicy());
}

QSize RadioRow::sizeHint() const
{
    return rowSize(theme(), text());
}

QSize RadioRow::minimumSizeHint() const
{
    return rowMinimumSize(theme(), text());
}

int RadioRow::heightForWidth(int width) const
{
    return rowHeight(theme(), text(), width);
}

// [mark area 40: ring 20 (dot 10 when checked) | gap 12 | label].
void RadioRow::paintEvent(QPaintEvent*)
{
    const AppTheme& t = theme();
    const AppColorScheme& s = t.colorScheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF mark;
    paintRow(p, *this, t, mark);
    QColor c = isChecked() ? s.primary : s.onSurfaceVariant();
    if (!isEnabled())
        c = paint::withAlpha(s.onSurface, paint::disabledContentOpacity);
    p.setPen(QPen(c, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(mark.center(), 9, 9);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(mark.center(), 5, 5);
    }
}

CheckRow::CheckRow(const QString& text, QWidget* parent)
    : Themed<QAbstractButton>(parent)
{
    setText(text);
    setCheckable(true);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(wrappingPolicy());
}

QSize CheckRow::sizeHint() const
{
    return rowSize(theme(), text());
}

QSize CheckRow::minimumSizeHint() const
{
    return rowMinimumSize(theme(), text());
}

int CheckRow::heightForWidth(int width) const
{
    return rowHeight(theme(), text(), width);
}

// [mark area 40: box 18, corners 2 (filled with a check when checked) | gap 12 | label].
void CheckRow::paintEvent(QPaintEvent*)
{
    const AppTheme& t = theme();
    const AppColorScheme& s = t.colorScheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF mark;
    paintRow(p, *this, t, mark);
    const QRectF box(mark.center().x() - 9, mark.center().y() - 9, 18, 18);
    if (isChecked()) {
        const QColor fill =
            isEnabled() ? s.primary : paint::withAlpha(s.onSurface, paint::disabledContentOpacity);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(box, 2, 2);
        Icon::paint(p, box.adjusted(1, 1, -1, -1), QStringLiteral("check"), false,
                    isEnabled() ? s.onPrimary : s.surface);
    } else {
        const QColor c =
            isEnabled() ? s.onSurfaceVariant() : paint::withAlpha(s.onSurface, paint::disabledContentOpacity);
        p.setPen(QPen(c, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
    }
}

} // namespace ui
