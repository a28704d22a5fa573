#pragma once

#include "themed.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

namespace ui {

// One row of a long list: an optional leading text (an account number), a
// title, an optional subtitle and a trailing chevron.
struct ListTile {
    QString title;
    QString subtitle;
    QString leading;
};

class ListTileModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SubtitleRole = Qt::UserRole + 1, LeadingRole };

    using QAbstractListModel::QAbstractListModel;

    void setTiles(QList<ListTile> tiles);
    const QList<ListTile>& tiles() const { return _tiles; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<ListTile> _tiles;
};

// Paints a ListTile from the theme: title in body large, subtitle in body
// medium (muted), each on one line cut with "…".
//
//  |16| [leading 56 | 8] title / subtitle |8| chevron 20 |16|   12 above and below
class ListTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A virtualised list of tiles: only the rows in view are painted. A click or
// Return on a row emits tileActivated. With fitContent it is as tall as its
// rows and never scrolls (a short list inside a scrolling page).
class ListTileView : public Themed<QListView> {
    Q_OBJECT
public:
    explicit ListTileView(QWidget* parent = nullptr);

    void setTiles(QList<ListTile> tiles);
    const QList<ListTile>& tiles() const { return _model->tiles(); }
    void setFitContent(bool fit);
    // The on-screen rectangle of a row, in viewport coordinates.
    QRect tileRect(int row) const;

    QSize sizeHint() const override;

signals:
    void tileActivated(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void themeChanged() override;

private:
    void fit();

    ListTileModel* _model;
    bool _fitContent = false;
};

} // namespace ui
