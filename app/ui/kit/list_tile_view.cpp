#include "list_tile_view.h"

#include "icon.h"
#include "paint.h"
#include "ui/theme/theme_scope.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace ui {

namespace {
constexpr double sidePadding = 16;
constexpr double verticalPadding = 12;
constexpr double leadingWidth = 56;
constexpr double gap = 8;
constexpr double chevronSize = 20;
} // namespace

void ListTileModel::setTiles(QList<ListTile> tiles)
{
    beginResetModel();
    _tiles = std::move(tiles);
    endResetModel();
}

int ListTileModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(_tiles.size());
}

QVariant ListTileModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= _tiles.size())
        return {};
    const ListTile& tile = _tiles[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return tile.title;
    case SubtitleRole:
        return tile.subtitle;
    case LeadingRole:
        return tile.leading;
    default:
        return {};
    }
}

QSize ListTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const AppTheme& t = currentTheme(option.widget);
    double text = t.lineHeight(TextStyle::BodyLarge);
    if (!index.data(ListTileModel::SubtitleRole).toString().isEmpty())
        text += t.lineHeight(TextStyle::BodyMedium);
    return QSize(
        200, int(std::ceil(std::max({text, chevronSize, 48.0 - 2 * verticalPadding}) + 2 * verticalPadding)));
}

void ListTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    const AppTheme& t = currentTheme(option.widget);
    const QRectF box = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool hovered = option.state & QStyle::State_MouseOver;
    const bool pressed = (option.state & QStyle::State_Sunken) && hovered;
    const bool focused = option.state & QStyle::State_HasFocus;
    const double layer = paint::stateOpacity(hovered, pressed, focused);
    if (layer > 0)
        painter->fillRect(box, paint::withAlpha(t.color(ColorRole::OnSurface), layer));

    double left = box.left() + sidePadding;
    const double right = box.right() + 1 - sidePadding;
    const QString leading = index.data(ListTileModel::LeadingRole).toString();
    const QString subtitle = index.data(ListTileModel::SubtitleRole).toString();
    const double titleHeight = t.lineHeight(TextStyle::BodyLarge);
    const double subtitleHeight = subtitle.isEmpty() ? 0 : t.lineHeight(TextStyle::BodyMedium);
    const double top = box.top() + (box.height() - titleHeight - subtitleHeight) / 2;

    if (!leading.isEmpty()) {
        painter->setFont(t.font(TextStyle::BodyMedium));
        painter->setPen(t.color(ColorRole::OnSurface));
        const QRectF rect(left, top, leadingWidth, titleHeight);
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(leading, Qt::ElideRight, int(rect.width())));
        left += leadingWidth + gap;
    }
    const double textWidth = std::max(0.0, right - chevronSize - gap - left);
    painter->setFont(t.font(TextStyle::BodyLarge));
    painter->setPen(t.color(ColorRole::OnSurface));
    painter->drawText(
        QRectF(left, top, textWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
        painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, int(textWidth)));
    if (!subtitle.isEmpty()) {
        painter->setFont(t.font(TextStyle::BodyMedium));
        painter->setPen(t.color(ColorRole::MutedText));
        painter->drawText(QRectF(left, top + titleHeight, textWidth, subtitleHeight),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(subtitle, Qt::ElideRight, int(textWidth)));
    }
    Icon::paint(*painter,
                QRectF(right - chevronSize, box.center().y() - chevronSize / 2, chevronSize, chevronSize),
                QStringLiteral("chevron_right"), false, t.color(ColorRole::OnSurfaceVariant));
    painter->restore();
}

ListTileView::ListTileView(QWidget* parent)
    : Themed<QListView>(parent)
    , _model(new ListTileModel(this))
{
    setModel(_model);
    setItemDelegate(new ListTileDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setResizeMode(QListView::Adjust);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    connect(this, &QListView::clicked, this,
            [this](const QModelIndex& index) { emit tileActivated(index.row()); });
}

void ListTileView::setTiles(QList<ListTile> tiles)
{
    _model->setTiles(std::move(tiles));
    fit();
}

void ListTileView::setFitContent(bool fit)
{
    _fitContent = fit;
    setVerticalScrollBarPolicy(fit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, fit ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    this->fit();
}

void ListTileView::fit()
{
    if (!_fitContent)
        return;
    int height = 0;
    QStyleOptionViewItem option;
    option.widget = this;
    for (int row = 0; row < _model->rowCount(); ++row)
        height += itemDelegate()->sizeHint(option, _model->index(row, 0)).height();
    setFixedHeight(height);
}

QRect ListTileView::tileRect(int row) const
{
    return visualRect(_model->index(row, 0));
}

QSize ListTileView::sizeHint() const
{
    return _fitContent ? QSize(QListView::sizeHint().width(), height()) : QListView::sizeHint();
}

void ListTileView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        emit tileActivated(currentIndex().row());
        return;
    }
    QListView::keyPressEvent(event);
}

void ListTileView::themeChanged()
{
    // Row heights follow the text size.
    scheduleDelayedItemsLayout();
    fit();
    viewport()->update();
}

} // namespace ui
