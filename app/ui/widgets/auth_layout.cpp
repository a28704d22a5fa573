/*
 * Builds the sign-in page: a column made of an icon circle, a wrapped heading title and a card
 * holding the form, with an optional footer below. The column sits in a padded page that centres
 * it and scrolls inside a ScrollArea. Its maximum width follows the theme's text scale and is set
 * again on each theme change, and the whole widget is filled with the page background.
 */
#include "auth_layout.h"

#include "core/theme/spacing.h"
#include "ui/kit/card.h"
#include "ui/kit/icon_circle.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace ui {

AuthLayout::AuthLayout(const QString& icon, const QString& title, QWidget* child, QWidget* footer,
                       QWidget* parent)
    : Themed<QWidget>(parent)
    , _title(new Text(title, TextStyle::HeadlineLarge))
    , _card(new Card)
    , _column(new QWidget)
{
    setObjectName(QStringLiteral("AuthLayout"));
    _column->setObjectName(QStringLiteral("authColumn"));
    // Called before the layouts are built to take the maximum width from the current theme; it
    // only touches `_column`, which already exists here.
    themeChanged();
    auto* column = new QVBoxLayout(_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new IconCircle(icon, ColorRole::Primary, ColorRole::OnPrimary), 0, Qt::AlignHCenter);
    column->addSpacing(Spacing::md);
    _title->setAlignment(Qt::AlignHCenter);
    _title->setWordWrap(true);
    _title->setHeading(true);
    column->addWidget(_title);
    column->addSpacing(Spacing::xl);
    _card->setPadding(Spacing::lg);
    _card->add(child);
    column->addWidget(_card);
    if (footer) {
        column->addSpacing(Spacing::md);
        column->addWidget(footer, 0, Qt::AlignHCenter);
    }

    // Centred both ways; the column takes the width up to its maximum, and
    // the height its wrapped title needs (a cap at its size hint would cut it).
    _column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* page = new QWidget;
    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::xl);
    // Equal stretches above and below centre the column vertically when the page is taller than
    // the column; when the page is shorter, the scroll area scrolls instead.
    rows->addStretch(1);
    auto* centring = new QHBoxLayout;
    // The side stretches take whatever width is left once the column reaches its maximum, so the
    // column stays centred.
    centring->addStretch(0);
    centring->addWidget(_column, 1);
    centring->addStretch(0);
    rows->addLayout(centring);
    rows->addStretch(1);
    auto* scroll = new ScrollArea(page);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}

void AuthLayout::themeChanged()
{
    // For example, a text scale of 1.25 gives a maximum width of 525.
    _column->setMaximumWidth(static_cast<int>(maxWidth * theme().textScale));
}

void AuthLayout::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), color(ColorRole::PageBackground));
}

} // namespace ui
