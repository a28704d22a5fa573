#include "ui/shell/reader_app_bar.h"

#include "core/theme/spacing.h"
#include "ui/kit/elision.h"
#include "ui/kit/icon_button.h"
#include "ui/kit/text.h"
#include "ui/shell/page_chrome.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

// The bar's title on one line, cut with "…" to the width it is given: it
// cuts itself again whenever that width or its font changes, so the actions
// growing with the text size never leave it clipped.
class ReaderAppBarTitle : public ui::Text {
public:
    explicit ReaderAppBarTitle(const QString& title)
        : ui::Text(title)
        , _full(title)
    {
        // Takes what the actions leave; the full title stays for assistive technologies.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setAccessibleName(title);
        ui::setAllowsElision(this);
    }

    QString full() const { return _full; }
    void setFull(const QString& title)
    {
        _full = title;
        setAccessibleName(title);
        elide();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        ui::Text::resizeEvent(event);
        elide();
    }
    void changeEvent(QEvent* event) override
    {
        ui::Text::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            elide();
    }

private:
    void elide() { setText(QFontMetrics(font()).elidedText(_full, Qt::ElideRight, width())); }

    QString _full;
};

ReaderAppBar::ReaderAppBar(const QString& title, const QList<QWidget*>& actions, QWidget* parent)
    : Themed<QWidget>(parent)
    , _layout(new QHBoxLayout(this))
    , _back(new ui::IconButton(QStringLiteral("arrow_back"), QStringLiteral("Retour")))
    , _title(new ReaderAppBarTitle(title))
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
