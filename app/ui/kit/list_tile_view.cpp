/*
 * Shows long lists through a model, delegate and view. ListTileModel holds the tiles and serves
 * their fields by role. ListTileDelegate measures and paints each row from those roles.
 * ListTileView connects them and turns clicks and keys into row signals. Measuring and painting
 * both call layoutTile, so a row's height and its drawn lines come from the same wrapping at the
 * same width. The title limit and the flush setting live in the delegate, and changing them makes
 * the view lay its items out again. With fit content on, the view adds up the delegate's row
 * heights into its fixed height after each change.
 */
#include "list_tile_view.h"

#include "core/theme/spacing.h"
#include "elision.h"
#include "icon.h"
#include "paint.h"
#include "text_lines.h"
#include "ui/theme/theme_scope.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
constexpr double sidePadding = Spacing::md;
constexpr double verticalPadding = Spacing::sm;
constexpr double gap = Spacing::xs;
constexpr double chevronSize = 20;
constexpr double actionSize = 48;

// The 48 × 48 target of a row's trailing action, at the end of `row`.
QRectF actionRect(const QRectF& row)
{
    // right() + 1 is the exclusive right edge of the integer row. The target ends half a side
    // padding before it, so it reaches into the padding, and it is centred vertically on the row.
    return QRectF(row.right() + 1 - sidePadding / 2 - actionSize, row.center().y() - actionSize / 2,
                  actionSize, actionSize);
}

bool hasAction(const QModelIndex& index)
{
    // Only a non-empty icon name counts as an action; a label without an icon gives none.
    return !index.data(ListTileModel::TrailingActionRole).toString().isEmpty();
}

// The room a row keeps at its end for its chevron or action, the gap before
// it and the padding after it; a flush row has neither chevron nor padding.
double endRoom(const QModelIndex& index, bool flush)
{
    // The target reaches sidePadding / 2 into the padding, so the text stops one gap short of the
    // 48 target. An action keeps this room even in a flush row.
    if (hasAction(index))
        return actionSize - sidePadding / 2 + gap + sidePadding;
    // A flush row without an action keeps no end room, so its text runs to the row's right edge.
    return flush ? 0 : chevronSize + gap + sidePadding;
}
} // namespace

void ListTileModel::setTiles(QList<ListTile> tiles)
{
    beginResetModel();
    _tiles = std::move(tiles);
    endResetModel();
}

int ListTileModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: any valid parent has no children.
    return parent.isValid() ? 0 : int(_tiles.size());
}

QVariant ListTileModel::data(const QModelIndex& index, int role) const
{
    // An index past the end, for example one left over after a reset shrank the list, yields an
    // empty variant.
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
    case TrailingActionRole:
        return tile.trailingAction;
    case Qt::ToolTipRole:
        // An empty variant when there is no label lets the view show no tool tip.
        return tile.trailingActionLabel.isEmpty() ? QVariant() : QVariant(tile.trailingActionLabel);
    default:
        return {};
    }
}

namespace {
// Where the parts of a tile go in a row of `width`; every text wraps.
struct TileLayout {
    // Where the leading text starts, then where the title starts.
    double inset = 0;
    double left = 0;
    double textWidth = 0;
    QStringList titleLines;
    QStringList subtitleLines;
    double height = 0;
};

TileLayout layoutTile(const AppTheme& t, const QModelIndex& index, double width, int titleMaxLines,
                      bool flush)
{
    TileLayout l;
    l.inset = flush ? 0 : sidePadding;
    l.left = l.inset;
    const QString leading = index.data(ListTileModel::LeadingRole).toString();
    if (!leading.isEmpty())
        l.left += numberColumnWidth(t.font(TextStyle::BodyMedium), leading);
    // The floor of 1 keeps wrapLines from getting a zero or negative width in a very narrow row.
    l.textWidth = std::max(1.0, width - endRoom(index, flush) - l.left);
    l.titleLines =
        wrapLines(index.data().toString(), t.font(TextStyle::BodyLarge), l.textWidth, titleMaxLines);
    const QString subtitle = index.data(ListTileModel::SubtitleRole).toString();
    if (!subtitle.isEmpty())
        l.subtitleLines = wrapLines(subtitle, t.font(TextStyle::BodyMedium), l.textWidth);
    const double text = l.titleLines.size() * t.lineHeight(TextStyle::BodyLarge) +
                        l.subtitleLines.size() * t.lineHeight(TextStyle::BodyMedium);
    // The content is never shorter than the chevron or the action target minus both paddings.
    // Adding the paddings back means a row is at least actionSize tall.
    l.height =
        std::ceil(std::max({text, chevronSize, actionSize - 2 * verticalPadding}) + 2 * verticalPadding);
    return l;
}

} // namespace

QSize ListTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The theme comes from the row's widget, so a scoped theme measures with its own fonts. The
    // height is for the row's real width but never below 200, and the width asked for is only 200.
    const AppTheme& t = currentTheme(option.widget);
    // The view stretches rows to its width; asking for it all would only bring a horizontal scroll bar.
    return QSize(
        200, int(layoutTile(t, index, std::max(200.0, RowListView::rowWidth(option)), _titleMaxLines, _flush)
                     .height));
}

void ListTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    const AppTheme& t = currentTheme(option.widget);
    const QRectF box = option.rect;
    // The painter is shared by all rows; restore below undoes the pen, font and antialiasing set
    // here.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool hovered = option.state & QStyle::State_MouseOver;
    // A press counts only while the pointer is still over the row, so dragging off drops the
    // pressed shade.
    const bool pressed = (option.state & QStyle::State_Sunken) && hovered;
    const double layer = paint::stateOpacity(hovered, pressed);
    if (layer > 0)
        painter->fillRect(box, paint::withAlpha(t.color(ColorRole::OnSurface), layer));

    const TileLayout l = layoutTile(t, index, box.width(), _titleMaxLines, _flush);
    const double titleHeight = t.lineHeight(TextStyle::BodyLarge);
    const double subtitleHeight = t.lineHeight(TextStyle::BodyMedium);
    const double textHeight = l.titleLines.size() * titleHeight + l.subtitleLines.size() * subtitleHeight;
    // The whole text block is centred vertically, which matters when the minimum height makes the
    // row taller than its text.
    const double top = box.top() + (box.height() - textHeight) / 2;
    const double left = box.left() + l.left;
    const QString leading = index.data(ListTileModel::LeadingRole).toString();
    painter->setPen(t.color(ColorRole::OnSurface));
    if (!leading.isEmpty()) {
        painter->setFont(t.font(TextStyle::BodyMedium));
        // The leading text fills the column from the inset to the title's left, one title line
        // tall, so it lines up with the title's first line.
        painter->drawText(QRectF(box.left() + l.inset, top, l.left - l.inset, titleHeight),
                          Qt::AlignLeft | Qt::AlignVCenter, leading);
    }
    painter->setFont(t.font(TextStyle::BodyLarge));
    drawLines(*painter, l.titleLines, left, top, l.textWidth, titleHeight);
    painter->setFont(t.font(TextStyle::BodyMedium));
    // The subtitle starts right under the last title line, in the muted colour.
    painter->setPen(t.color(ColorRole::MutedText));
    drawLines(*painter, l.subtitleLines, left, top + l.titleLines.size() * titleHeight, l.textWidth,
              subtitleHeight);
    const QString action = index.data(ListTileModel::TrailingActionRole).toString();
    // Shrinking the 48 target by 12 on each side draws a 24 × 24 icon. A flush row with no action
    // draws nothing at its end.
    if (!action.isEmpty())
        Icon::paint(*painter, actionRect(box).adjusted(12, 12, -12, -12), action, false,
                    t.color(ColorRole::OnSurfaceVariant));
    else if (!_flush)
        Icon::paint(*painter,
                    QRectF(box.right() + 1 - sidePadding - chevronSize, box.center().y() - chevronSize / 2,
                           chevronSize, chevronSize),
                    QStringLiteral("chevron_right"), false, t.color(ColorRole::OnSurfaceVariant));
    painter->restore();
}

ListTileView::ListTileView(QWidget* parent)
    : RowListView(parent)
    , _model(new ListTileModel(this))
    , _delegate(new ListTileDelegate(this))
{
    setModel(_model);
    setItemDelegate(_delegate);
    // A long list (a thousand favourites) measures its rows in batches: the
    // first frame waits for the first batch only, the rest follows on the
    // next turns of the event loop.
    setLayoutMode(QListView::Batched);
}

void ListTileView::setTitleMaxLines(int lines)
{
    _delegate->setTitleMaxLines(lines);
    if (lines > 0)
        setAllowsElision(this);
    // Row heights depend on the limit, so the items are laid out again and the fitted height is
    // recomputed.
    scheduleDelayedItemsLayout();
    fit();
}

void ListTileView::setFlush(bool flush)
{
    _delegate->setFlush(flush);
    scheduleDelayedItemsLayout();
    fit();
}

void ListTileView::mouseReleaseEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // The row under the press is read before the base handler runs. A signal fires only when the
    // press and the release land on the same valid row.
    const bool wasPressed = index.isValid() && index == indexAt(_pressPosition);
    // The base handler runs first, so the view updates its current row and pressed state before
    // any signal.
    QListView::mouseReleaseEvent(event);
    if (!wasPressed || event->button() != Qt::LeftButton)
        return;
    // A release inside the action target acts on the row; anywhere else on the row opens it.
    if (trailingActionRect(index.row()).contains(event->position().toPoint()))
        emit trailingActionActivated(index.row());
    else
        emit tileActivated(index.row());
}

void ListTileView::mousePressEvent(QMouseEvent* event)
{
    _pressPosition = event->position().toPoint();
    QListView::mousePressEvent(event);
}

QRect ListTileView::trailingActionRect(int row) const
{
    const QModelIndex index = _model->index(row, 0);
    // Returning a null rect for a row without an action lets keyPressEvent tell such rows apart.
    if (index.data(ListTileModel::TrailingActionRole).toString().isEmpty())
        return {};
    return actionRect(visualRect(index)).toRect();
}

void ListTileView::setTiles(QList<ListTile> tiles)
{
    // The keyboard stays on the same row (the next one, when its tile went):
    // the reset would leave no current row, the ring around the whole list.
    const int current = currentIndex().row();
    _model->setTiles(std::move(tiles));
    if (current >= 0 && _model->rowCount() > 0)
        setCurrentIndex(_model->index(std::min(current, _model->rowCount() - 1), 0));
    fit();
}

void ListTileView::setFitContent(bool fit)
{
    _fitContent = fit;
    // A fitted list shows all of its rows, so it needs no scroll bar and its height is fixed.
    setVerticalScrollBarPolicy(fit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, fit ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    this->fit();
}

void ListTileView::fit()
{
    if (!_fitContent)
        return;
    // Every row's delegate hint is added up; the option carries only this widget, which the
    // delegate uses for the theme and row width.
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
    // In fit mode the hint reports the height that fit() fixed.
    return _fitContent ? QSize(QListView::sizeHint().width(), height()) : QListView::sizeHint();
}

void ListTileView::keyPressEvent(QKeyEvent* event)
{
    const bool activates =
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    // Return, Enter and Space activate the current row; without one they go to the base handler.
    if (activates && currentIndex().isValid()) {
        emit tileActivated(currentIndex().row());
        return;
    }
    // Delete acts only on a row that has a trailing action.
    if (event->key() == Qt::Key_Delete && currentIndex().isValid() &&
        !trailingActionRect(currentIndex().row()).isNull()) {
        emit trailingActionActivated(currentIndex().row());
        return;
    }
    QListView::keyPressEvent(event);
}

} // namespace ui
