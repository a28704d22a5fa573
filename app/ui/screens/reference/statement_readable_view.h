#pragma once

#include "core/content/financial_statement.h"
#include "ui/kit/row_list_view.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

struct AppTheme;

// The rows of a statement's readable view: per section its header, then,
// while the section is open, one row per line and the subtotal row when the
// section has one; the source card last when the statement has a source.
// Every section is open at first.
class StatementRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum class Kind { Header, Line, Subtotal, Source };
    enum Role { KindRole = Qt::UserRole + 1, CodeRole, ContraRole, OpenRole, LastOfSectionRole };

    explicit StatementRowsModel(const FinancialStatement& statement, QObject* parent = nullptr);

    bool isOpen(int section) const { return _open.value(section); }
    void toggle(int section);
    // The section a row belongs to (the source card belongs to none: -1).
    int sectionOf(int row) const;
    // The row of a section's header.
    int headerRow(int section) const;
    // The codes of every line, open sections or not: the code column fits them all.
    QStringList lineCodes() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Row {
        Kind kind;
        int section;
        int line;
    };
    QList<Row> sectionRows(int section) const;
    void buildRows();

    FinancialStatement _statement;
    QList<bool> _open;
    QList<Row> _rows;
};

// Paints the rows of a statement's readable view from the theme.
class StatementRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // One code column for the whole statement, so that every label starts
    // at the same edge: as wide as its widest code in the theme's font.
    double codeColumnWidth(const AppTheme& theme, const QModelIndex& index) const;

    mutable QString _codeFont;
    mutable double _codeColumn = 0;
};

// A statement read as sections that open and close, in a margin of 16. Only
// the rows in view are laid out and painted, so a statement of thousands of
// lines opens at once. A click, Enter or Space on a section's header opens or
// closes it; Up and Down move between rows.
class StatementReadableView : public ui::RowListView {
    Q_OBJECT
public:
    explicit StatementReadableView(const FinancialStatement& statement, QWidget* parent = nullptr);

    bool isSectionOpen(int section) const { return _model->isOpen(section); }
    // The header of a section, in viewport coordinates.
    QRect headerRect(int section) const;
    // Every text the rows show, in order, as the reader sees them.
    QStringList shownTexts() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void activate(const QModelIndex& index);

    StatementRowsModel* _model;
    QPoint _pressPosition;
};
