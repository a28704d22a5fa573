#include "reader_list.h"

#include "ui/kit/column_layout.h"
#include "ui/kit/scroll_area.h"

#include <QEvent>
#include <QVBoxLayout>

namespace ui {

ReaderList::ReaderList(const QList<QWidget*>& children, QWidget* parent)
    : Themed<QWidget>(parent)
    , _scroll(new ScrollArea)
    , _column(new QWidget)
    , _blocks(new ColumnLayout(_column))
{
    setObjectName(QStringLiteral("ReaderList"));
    _column->setObjectName(QStringLiteral("readerColumn"));
    // Column layouts all the way down to the reference text: a box layout
    // would cut a long text at its 524,287 px limit. Each block takes its
    // heightForWidth at the column's own width, and the column, narrower
    // than the page, is centred at the top of it.
    auto* centring = new QWidget;
    (new ColumnLayout(centring))->addWidget(_column);
    _scroll->setContent(centring);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_scroll);
    _scroll->viewport()->installEventFilter(this);
    for (QWidget* child : children)
        addBlock(child);
    follow();
}

ReaderList::Metrics ReaderList::metricsFor(int windowWidth)
{
    if (windowWidth >= 1200)
        return {1040, 32};
    if (windowWidth >= 768)
        return {900, 24};
    return {752, 16};
}

void ReaderList::addBlock(QWidget* block)
{
    _blocks->addWidget(block);
}

void ReaderList::addGap(int height)
{
    _blocks->addSpacing(height);
}

void ReaderList::follow()
{
    QWidget* w = window();
    if (w != _window) {
        if (_window)
            _window->removeEventFilter(this);
        _window = w;
        if (_window && _window != this)
            _window->installEventFilter(this);
    }
    applyMetrics();
}

void ReaderList::applyMetrics()
{
    const int windowWidth = _window ? _window->width() : width();
    _metrics = metricsFor(windowWidth);
    _blocks->setContentsMargins(_metrics.margin, _metrics.margin, _metrics.margin, _metrics.margin);
    const int available = _scroll->viewport()->width();
    _column->setFixedWidth(std::max(0, std::min(available, _metrics.maxWidth)));
}

bool ReaderList::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == _window || watched == _scroll->viewport()) && event->type() == QEvent::Resize)
        applyMetrics();
    return Themed<QWidget>::eventFilter(watched, event);
}

bool ReaderList::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        follow();
    return Themed<QWidget>::event(event);
}

void ReaderList::resizeEvent(QResizeEvent* event)
{
    Themed<QWidget>::resizeEvent(event);
    applyMetrics();
}

} // namespace ui
