/*
 * Paints the previous and next buttons of a reading page and lays them out as two equal halves.
 * Each button is an outlined pill with a chevron before or after a centred label that is elided
 * when too long. An absent side gets an empty widget, so the other button keeps its half.
 */
#include "reader_nav_bar.h"

#include "core/theme/spacing.h"
#include "ui/kit/icon.h"
#include "ui/kit/paint.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace {

constexpr double navChevron = 18;
constexpr double navPadding = Spacing::md;
constexpr double chevronGap = 4;

} // namespace

ReaderNavButton::ReaderNavButton(const QString& label, bool isNext, Chevron chevron, QWidget* parent)
    : Themed<QAbstractButton>(parent)
    , _isNext(isNext)
    , _chevron(chevron)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize ReaderNavButton::sizeHint() const
{
    const ButtonStyle style = theme().outlinedButtonStyle();
    const double label = theme().lineHeight(style.label);
    // The height is the style's minimum or the label line height plus 16, whichever is larger,
    // rounded up; e.g. a 24-pixel line with a 36 minimum gives 40.
    return QSize(120, int(std::ceil(std::max(style.minHeight, label + 16))));
}

QSize ReaderNavButton::minimumSizeHint() const
{
    // The button can shrink to 64 pixels wide, with the label elided to fit.
    return QSize(64, sizeHint().height());
}

//  ( ‹ 6011 )  or  ( 6012 › )  or  ( › Suivant ): an outlined pill, the label cut with "…" when too long.
void ReaderNavButton::paintEvent(QPaintEvent*)
{
    const AppTheme& t = theme();
    const ButtonStyle style = t.outlinedButtonStyle();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the 1-pixel outline falls on whole pixels.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = ui::paint::roundedRect(box, style.radius.value_or(-1));
    const QColor content = t.color(ColorRole::Primary);
    const double layer = ui::paint::stateOpacity(underMouse(), isDown());
    if (layer > 0)
        p.fillPath(shape, ui::paint::withAlpha(content, layer));
    p.setPen(QPen(t.color(ColorRole::Outline), 1));
    p.drawPath(shape);

    p.setFont(t.font(style.label));
    const QFontMetricsF metrics(p.font());
    // The label gets the width less two paddings, 18 for the chevron and 4 for the gap.
    const double room = width() - 2 * navPadding - navChevron - chevronGap;
    const QString label = metrics.elidedText(text(), Qt::ElideRight, room);
    const double labelWidth = metrics.horizontalAdvance(label);
    // The label and chevron are centred together as one group, not the label alone.
    double x = (width() - (labelWidth + chevronGap + navChevron)) / 2;
    const double cy = height() / 2.0;
    const QString icon = _isNext ? QStringLiteral("chevron_right") : QStringLiteral("chevron_left");
    const auto paintChevron = [&](double left) {
        ui::Icon::paint(p, QRectF(left, cy - navChevron / 2, navChevron, navChevron), icon, false, content);
    };
    if (_chevron == Chevron::Before) {
        paintChevron(x);
        x += navChevron + chevronGap;
    }
    p.setPen(content);
    p.drawText(QRectF(x, 0, labelWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, label);
    if (_chevron == Chevron::After)
        paintChevron(x + labelWidth + chevronGap);
}

ReaderNavBar::ReaderNavBar(QAbstractButton* previous, QAbstractButton* next, QWidget* parent)
    : QWidget(parent)
{
    auto* halves = new QHBoxLayout(this);
    halves->setContentsMargins(Spacing::sm, Spacing::xs, Spacing::sm, Spacing::xs);
    halves->setSpacing(Spacing::xs);
    // A null button becomes an empty widget with the same stretch, so a lone next button stays in
    // the right half.
    for (QAbstractButton* button : {previous, next}) {
        if (button) {
            halves->addWidget(button, 1);
            continue;
        }
        auto* empty = new QWidget;
        empty->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        halves->addWidget(empty, 1);
    }
}
