/*
 * Makes a whole practice entry one button. The icon, title and chevron are laid out inside it and
 * let mouse events through, so hover, press and click all land on the row. The row itself paints
 * only its hover or press layer. setTitle keeps the visible text, the button text and the
 * accessible name in step, then asks the parent layout to measure again.
 */
#include "practice_row.h"

#include "core/theme/spacing.h"
#include "ui/kit/icon.h"
#include "ui/kit/paint.h"
#include "ui/kit/text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace learn {

namespace {

constexpr int rowRadius = 12;

} // namespace

PracticeRow::PracticeRow(const QString& iconName, const QString& title, QWidget* parent)
    : Themed<QAbstractButton>(parent)
    , _row(new QHBoxLayout(this))
    , _title(new ui::Text(title, TextStyle::BodyLarge))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setText(title);
    setAccessibleName(title);
    setProperty("focusRadius", rowRadius);

    auto* icon = new ui::IconView(iconName);
    icon->setColorRole(ColorRole::Primary);
    auto* chevron = new ui::IconView(QStringLiteral("chevron_right"));
    chevron->setColorRole(ColorRole::MutedText);
    _title->setWordWrap(true);
    for (QWidget* part :
         {static_cast<QWidget*>(icon), static_cast<QWidget*>(_title), static_cast<QWidget*>(chevron)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);

    _row->setContentsMargins(Spacing::md, Spacing::sm, Spacing::md, Spacing::sm);
    _row->setSpacing(Spacing::md);
    _row->addWidget(icon);
    _row->addWidget(_title, 1);
    _row->addWidget(chevron);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void PracticeRow::setTitle(const QString& title)
{
    setText(title);
    setAccessibleName(title);
    _title->setText(title);
    updateGeometry();
}

QString PracticeRow::title() const
{
    return _title->text();
}

bool PracticeRow::event(QEvent* e)
{
    if (e->type() == QEvent::LayoutRequest)
        updateGeometry();
    return Themed<QAbstractButton>::event(e);
}

void PracticeRow::paintEvent(QPaintEvent*)
{
    const double layer = ui::paint::stateOpacity(underMouse(), isDown());
    // At rest there is no layer, so nothing is painted and the parent's background shows through.
    if (layer <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The layer is OnSurface at the state opacity, in the same 12-pixel rounded shape given as
    // focusRadius.
    p.fillPath(ui::paint::roundedRect(QRectF(rect()), rowRadius),
               ui::paint::withAlpha(theme().color(ColorRole::OnSurface), layer));
}

} // namespace learn
