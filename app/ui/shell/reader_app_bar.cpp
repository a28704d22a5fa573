/*
 * Lays out a back arrow, a gap, the elided title taking all spare width, and the given actions in
 * one row. It marks both the bar and the arrow, so the shell can move focus past the bar and press
 * the arrow. Colours and the title style come from the theme's app-bar component; themeChanged
 * reapplies them, and the constructor calls it once to style the new title.
 */
#include "ui/shell/reader_app_bar.h"

#include "core/theme/spacing.h"
#include "ui/kit/elided_text.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/text.h"
#include "ui/shell/page_chrome.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

ReaderAppBar::ReaderAppBar(const QString& title, const QList<QWidget*>& actions, QWidget* parent)
    : Themed<QWidget>(parent)
    , _layout(new QHBoxLayout(this))
    , _back(new ui::IconButton(QStringLiteral("arrow_back"), QStringLiteral("Retour")))
    , _title(new ui::ElidedText(title))
{
    markAsAppBar(this);
    setObjectName(QStringLiteral("readerAppBar"));
    _layout->setContentsMargins(Spacing::xxs, 0, Spacing::xxs, 0);
    _layout->setSpacing(0);
    _back->setObjectName(QStringLiteral("readerBack"));
    markAsBackButton(_back);
    _back->setColorRole(ColorRole::OnSurface);
    connect(_back, &QAbstractButton::clicked, this, &ReaderAppBar::backRequested);
    _layout->addWidget(_back);
    _layout->addSpacing(Spacing::md);
    _title->setObjectName(QStringLiteral("readerTitle"));
    _layout->addWidget(_title, 1);
    for (QWidget* action : actions)
        _layout->addWidget(action);
    // The fixed vertical policy keeps the height at sizeHint, so the page never stretches the bar.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    themeChanged();
}

QString ReaderAppBar::title() const
{
    return _title->full();
}

void ReaderAppBar::setTitle(const QString& title)
{
    _title->setFull(title);
}

QSize ReaderAppBar::sizeHint() const
{
    const int content = _layout->sizeHint().height();
    // The height is the theme's app-bar height rounded up, unless the content is taller: a height
    // of 63.5 with content 40 high gives 64.
    return QSize(_layout->sizeHint().width(), std::max(int(std::ceil(theme().appBarHeight())), content));
}

void ReaderAppBar::themeChanged()
{
    _title->setTextStyle(theme().components.appBar.title);
    _title->setColorRole(theme().components.appBar.foreground);
    updateGeometry();
    update();
}

void ReaderAppBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), color(theme().components.appBar.background));
}
