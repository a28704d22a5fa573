/*
 * ChoiceRow is a checkable button drawn as a 40-wide mark area, a gap, and a word-wrapped label;
 * subclasses supply only paintMark. sizeHint, minimumSizeHint and heightForWidth measure the label
 * with the same font, flags and inset that paintEvent draws with. The height asked for at a width
 * therefore fits the text as it wraps there. RadioRow makes rows with the same parent exclusive,
 * and CheckRow draws a box in place of a ring.
 */
#include "choice_row.h"

#include "core/theme/spacing.h"
#include "icon.h"
#include "paint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
constexpr double markArea = 40;
constexpr double labelGap = Spacing::sm;
// The label starts this far from the left edge: past the mark area and the gap after it.
constexpr double labelInset = markArea + labelGap;
// Above and below the label, together.
constexpr double labelPadding = Spacing::sm;
constexpr TextStyle labelStyle = TextStyle::BodyLarge;
// Measurement and drawing share these flags, so the wrapped height always matches the drawn text.
constexpr int labelFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
} // namespace

ChoiceRow::ChoiceRow(const QString& text, QWidget* parent)
    : Themed<QAbstractButton>(parent)
{
    setText(text);
    setCheckable(true);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // Takes all the width offered; its height comes from heightForWidth at that width.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize ChoiceRow::sizeHint() const
{
    // The label on one line, plus the inset before it.
    const int width =
        int(std::ceil(labelInset + QFontMetricsF(theme().font(labelStyle)).horizontalAdvance(text())));
    return {width, heightForWidth(width)};
}

QSize ChoiceRow::minimumSizeHint() const
{
    const QFontMetricsF metrics(theme().font(labelStyle));
    double longestWord = 0;
    // Split on runs of whitespace, dropping empty pieces, so leading or doubled spaces add no
    // zero-width word.
    for (const QString& word : text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        longestWord = std::max(longestWord, metrics.horizontalAdvance(word));
    // The height is the row's least, on one line: the layout asks
    // heightForWidth() at the width it gives; measured at the longest word,
    // a column of rows would claim room it never fills.
    return {int(std::ceil(labelInset + longestWord)), heightForWidth(sizeHint().width())};
}

int ChoiceRow::heightForWidth(int width) const
{
    const AppTheme& t = theme();
    // At least 1 wide so a row squeezed below its inset still measures; unbounded height lets
    // boundingRect wrap freely.
    const QRectF label(0, 0, std::max(1.0, width - labelInset), QWIDGETSIZE_MAX);
    const double textHeight =
        QFontMetricsF(t.font(labelStyle)).boundingRect(label, labelFlags, text()).height();
    // At least one line's height even for empty text, plus the padding, and never under the
    // 40-high mark area.
    return int(std::ceil(std::max(markArea, std::max(textHeight, t.lineHeight(labelStyle)) + labelPadding)));
}

// [mark area 40, the state's halo behind the mark | gap 12 | label, wrapped].
void ChoiceRow::paintEvent(QPaintEvent*)
{
    const AppTheme& t = theme();
    const AppColorScheme& s = t.colorScheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The mark area is vertically centred, so a row of several lines keeps its mark at mid-height.
    const QRectF mark(0, (height() - markArea) / 2, markArea, markArea);
    const QColor disabled = paint::withAlpha(s.onSurface, paint::disabledContentOpacity);
    if (isEnabled()) {
        const double layer = paint::stateOpacity(underMouse(), isDown());
        if (layer > 0) {
            p.setPen(Qt::NoPen);
            // The halo is primary on a checked row, onSurface otherwise, at the hover or press
            // opacity.
            p.setBrush(paint::withAlpha(isChecked() ? s.primary : s.onSurface, layer));
            p.drawEllipse(mark);
        }
    }
    p.setFont(t.font(labelStyle));
    p.setPen(isEnabled() ? s.onSurface : disabled);
    p.drawText(QRectF(labelInset, 0, width() - labelInset, height()), labelFlags, text());
    // Disabled wins over checked, and checked wins over the plain colour.
    paintMark(p, mark, !isEnabled() ? disabled : isChecked() ? s.primary : s.onSurfaceVariant());
}

RadioRow::RadioRow(const QString& text, QWidget* parent)
    : ChoiceRow(text, parent)
{
    // Qt makes auto-exclusive buttons with the same parent act as one exclusive set.
    setAutoExclusive(true);
}

// A ring 20 wide, with a dot 10 wide when checked.
void RadioRow::paintMark(QPainter& p, const QRectF& area, const QColor& color) const
{
    p.setPen(QPen(color, 2));
    p.setBrush(Qt::NoBrush);
    // A radius of 9 with a pen 2 wide reaches 10 at its outer edge, giving the 20-wide ring.
    p.drawEllipse(area.center(), 9, 9);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(area.center(), 5, 5);
    }
}

CheckRow::CheckRow(const QString& text, QWidget* parent)
    : ChoiceRow(text, parent)
{
}

// A box 18 wide with corners of 2, filled with a check when checked.
void CheckRow::paintMark(QPainter& p, const QRectF& area, const QColor& color) const
{
    // An 18 × 18 box centred in the mark area.
    const QRectF box(area.center().x() - 9, area.center().y() - 9, 18, 18);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(box, 2, 2);
        const AppColorScheme& s = theme().colorScheme;
        Icon::paint(p, box.adjusted(1, 1, -1, -1), QStringLiteral("check"), false,
                    isEnabled() ? s.onPrimary : s.surface);
    } else {
        p.setPen(QPen(color, 2));
        p.setBrush(Qt::NoBrush);
        // Inset by 1 so the 2-wide pen, which straddles the path, stays within the 18 box.
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
    }
}

} // namespace ui
