/*
 * Paints the profile card's avatar: the app bar's diamond, drawn at the centre of a square that
 * leaves room for its overhang, with a single letter on top. setName derives the letter, sets it
 * as the accessible name and schedules a repaint.
 */
#include "profile_avatar.h"

#include "ui/shell/kestralon_app_bar.h"

#include <QPainter>

#include <algorithm>

namespace {
// Pixel cap on the letter, so larger text sizes cannot push it past the fixed diamond.
constexpr double maxLetterSize = 20;
} // namespace

ProfileAvatar::ProfileAvatar(QWidget* parent)
    : Themed<QWidget>(parent)
{
    setObjectName(QStringLiteral("profileAvatar"));
    // Fixed at the hint, so no layout stretches or squeezes the avatar.
    setFixedSize(sizeHint());
}

QString ProfileAvatar::letterOf(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("?");
    // One character: a surrogate pair stays whole.
    const qsizetype length = name.front().isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(length).toUpper();
}

void ProfileAvatar::setName(const QString& name)
{
    _letter = letterOf(name);
    setAccessibleName(_letter);
    update();
}

QSize ProfileAvatar::sizeHint() const
{
    const int side = AppBarAvatar::side + 2 * AppBarAvatar::overhang;
    return QSize(side, side);
}

void ProfileAvatar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    AppBarAvatar::paintDiamond(painter, centre);
    // The diamond keeps its size, so the letter stops growing where it would
    // leave it.
    QFont font = theme().font(TextStyle::TitleMedium);
    // e.g. a theme title size of 24 gives 20 px; a size of 16 stays 16.
    font.setPixelSize(int(std::min(theme().fontSize(TextStyle::TitleMedium), maxLetterSize)));
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const double side = AppBarAvatar::side;
    // The text box is the diamond's side, centred on the widget, not the whole widget rect with
    // its overhang.
    painter.drawText(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side), Qt::AlignCenter,
                     _letter);
}
