#pragma once

#include <QString>

// One line of a statement template; a contra line is deducted.
struct StatementLine {
    QString code;
    QString label;
    bool isContra = false;

    bool operator==(const StatementLine&) const = default;
};
