#pragma once

#include "statement_section.h"

#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

// One financial-statement template.
struct FinancialStatement {
    QString id;
    QString title;
    QList<StatementSection> sections;
    QString sourceRef;

    // Throws jsonfields::JsonFormatError when the record breaks the format.
    static FinancialStatement fromJson(const nlohmann::ordered_json& json);

    bool operator==(const FinancialStatement&) const = default;
};
