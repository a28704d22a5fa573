#pragma once

#include "core/content/account.h"
#include "core/theme/spacing.h"
#include "ui/kit/themed.h"

#include <QMetaType>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>

struct AppTheme;

namespace ui {

class IconButton;

// Geometry and painting of one row of the chart-of-accounts tree, shared by
// the row widget and the list delegate so both look the same.
//
//  |16+16·depth| number (≥ 56) | title (≤ 2 lines) | [doc 48] | chevron 20 |16|
//  12 above and below the tallest item.
namespace AccountRowPaint {
struct Geometry {
    QRectF number;
    QRectF title;
    QStringList titleLines;
    // Empty when the row has no document button.
    QRectF openButton;
    // Empty when the row has no trailing icon.
    QRectF chevron;
    int height = 0;
};
inline constexpr double gap = Spacing::xs;
inline constexpr double chevronSize = 20;
inline constexpr double buttonSize = 48;

QFont numberFont(const AppTheme& theme, const Account& account);
QFont titleFont(const AppTheme& theme, const Account& account);
// The title as shown: upper-cased for a class header.
QString titleText(const Account& account);
// The trailing icon's name, or empty for none.
QString chevronIcon(const Account& account, bool expanded, bool expandable);
Geometry geometry(const AppTheme& theme, const Account& account, bool expanded, bool expandable, bool hasOpen,
                  const QRect& rect);
// Background, texts and chevron; the document button is drawn by `paintOpenButton`.
void paint(QPainter& painter, const AppTheme& theme, const Account& account, bool expanded, bool expandable,
           bool hasOpen, const QRect& rect, bool hovered);
void paintOpenButton(QPainter& painter, const AppTheme& theme, const QRectF& rect, bool hovered);
QString openTooltip(const Account& account);
} // namespace AccountRowPaint

// One row of the accounts tree as a widget (short lists). Tapping it calls
// `onToggle` when expandable, else `onOpen`; without that action it does not
// react.
class AccountRow : public Themed<QWidget> {
    Q_OBJECT
public:
    AccountRow(const Account& account, bool expanded, std::function<void()> onToggle = {},
               std::function<void()> onOpen = {}, bool expandable = false, QWidget* parent = nullptr);

    const Account& account() const { return _account; }
    bool isExpanded() const { return _expanded; }
    void setExpanded(bool expanded);
    // Null when the row shows no document button.
    IconButton* openButton() const { return _openButton; }
    // The trailing icon's name, empty when there is none.
    QString trailingIcon() const;
    AccountRowPaint::Geometry geometry() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void themeChanged() override;

private:
    void activate();
    void placeButton();

    Account _account;
    bool _expanded;
    std::function<void()> _onToggle;
    std::function<void()> _onOpen;
    bool _expandable;
    IconButton* _openButton = nullptr;
};

// Paints the rows of a long accounts tree in a list view. The model gives each
// row its account and flags through the roles below; a click asks the screen
// to toggle or open through the two signals.
class AccountRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum Role {
        // QVariant::fromValue(Account)
        AccountRole = Qt::UserRole + 100,
        ExpandedRole,
        ExpandableRole,
        // Whether the screen gives the row an open action.
        HasOpenRole,
        // Whether the screen gives the row a toggle action (default: expandable).
        HasToggleRole,
    };

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // A key on the current row: Right opens a closed node, Left closes an open
    // one, Enter opens the account's page (else taps), Space taps. False when
    // the key means nothing to the row.
    bool keyPressed(const QKeyEvent& key, const QModelIndex& index);

signals:
    void toggleRequested(const QModelIndex& index);
    void openRequested(const QModelIndex& index);

private:
    // What a tap on the row does: toggle a node, else open the account.
    void tap(const QModelIndex& index);
};

} // namespace ui

Q_DECLARE_METATYPE(Account)
