#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

// One line of a statement template; a contra line is deducted.
struct StatementLine {
    QString code;
    QString label;
    bool isContra = false;

    // Throws jsonfields::JsonFormatError when the record breaks the format.
    static StatementLine fromJson(const nlohmann::ordered_json& json);

    bool operator==(const StatementLine&) const = default;
};
