/*
 * One titled block of a statement template: its lines, plus a subtotal that may be absent.
 */
#pragma once

#include "statement_line.h"

#include <QList>
#include <QString>

#include <optional>

struct StatementSection {
    QString title;
    QList<StatementLine> lines;
    std::optional<QString> subtotal;

    bool operator==(const StatementSection&) const = default;
};
