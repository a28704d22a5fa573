#pragma once

#include "core/content/financial_statement.h"
#include "ui/kit/themed.h"

#include <QWidget>

// A statement as one table under the headers "Code" and "Libellé": per
// section, its title in bold, its lines (a contra label followed by
// " (déductif)"), then its subtotal, muted.
class StatementTable : public ui::Themed<QWidget> {
    Q_OBJECT
public:
    explicit StatementTable(const FinancialStatement& statement, QWidget* parent = nullptr);

    // The text of each cell, row by row (code, label), headers first.
    QList<QStringList> rows() const { return _rows; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<QStringList> _rows;
};
