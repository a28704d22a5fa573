#pragma once

#include "row_list_view.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

namespace ui {

// One row of a long list: an optional leading text (an account number), a
// title, an optional subtitle and a trailing chevron, or in its place an
// action icon (a bin) that acts on the row without opening it.
struct ListTile {
    QString title;
    QString subtitle;
    QString leading;
    QString trailingAction;
    QString trailingActionLabel;
};

class ListTileModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SubtitleRole = Qt::UserRole + 1, LeadingRole, TrailingActionRole };

    using QAbstractListModel::QAbstractListModel;

    void setTiles(QList<ListTile> tiles);
    const QList<ListTile>& tiles() const { return _tiles; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<ListTile> _tiles;
};

// Paints a ListTile from the theme: title in body large, subtitle in body
// medium (muted), both wrapped, the row as tall as they are. With a title
// line limit, a longer title ends its last line with "…".
//
//  |16| [leading ≥ 56, with its gap] title / subtitle |8| chevron 20 |16|   12 above and below
//
// A flush row keeps no room at its sides and shows no chevron: its texts line
// up with the blocks above the list.
//
//  [leading ≥ 56, with its gap] title / subtitle   12 above and below
class ListTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // 0: no limit.
    void setTitleMaxLines(int lines) { _titleMaxLines = lines; }
    void setFlush(bool flush) { _flush = flush; }

private:
    int _titleMaxLines = 0;
    bool _flush = false;
};

// A virtualised list of tiles: only the rows in view are painted. A click,
// Enter or Space on a row emits tileActivated; a click on a row's trailing
// action, or Delete on the row, emits trailingActionActivated; Up and Down
// move between rows. With fitContent it is as tall
// as its rows and never scrolls (a short list inside a scrolling page).
class ListTileView : public RowListView {
    Q_OBJECT
public:
    explicit ListTileView(QWidget* parent = nullptr);

    void setTiles(QList<ListTile> tiles);
    const QList<ListTile>& tiles() const { return _model->tiles(); }
    void setFitContent(bool fit);
    // Titles on at most `lines` lines, cut with "…" by design; 0: whole.
    void setTitleMaxLines(int lines);
    // Rows without side padding or chevron (see ListTileDelegate).
    void setFlush(bool flush);
    // The on-screen rectangle of a row, in viewport coordinates.
    QRect tileRect(int row) const;
    // The on-screen rectangle of a row's trailing action, in viewport coordinates.
    QRect trailingActionRect(int row) const;

    QSize sizeHint() const override;

signals:
    void tileActivated(int row);
    void trailingActionActivated(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void rowsRelaidOut() override { fit(); }

private:
    void fit();

    ListTileModel* _model;
    ListTileDelegate* _delegate;
    bool _fitContent = false;
    QPoint _pressPosition;
};

} // namespace ui
