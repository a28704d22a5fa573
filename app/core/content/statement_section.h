#pragma once

#include "statement_line.h"

#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

struct StatementSection {
    QString title;
    QList<StatementLine> lines;
    std::optional<QString> subtotal;

    // Throws jsonfields::JsonFormatError when the record breaks the format.
    static StatementSection fromJson(const nlohmann::ordered_json& json);

    bool operator==(const StatementSection&) const = default;
};
