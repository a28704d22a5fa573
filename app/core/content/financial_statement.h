/*
 * The statement template record, compared field by field across id, title, sections and sourceRef.
 */
#pragma once

#include "statement_section.h"

#include <QList>
#include <QString>

// One financial-statement template.
struct FinancialStatement {
    QString id;
    QString title;
    QList<StatementSection> sections;
    QString sourceRef;

    bool operator==(const FinancialStatement&) const = default;
};
