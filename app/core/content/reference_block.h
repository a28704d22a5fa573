#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

// The blocks of a parsed reference body.
struct ReferenceParagraph {
    QString text; // lines joined with "\n"
    bool operator==(const ReferenceParagraph&) const = default;
};

struct ReferenceHeading {
    QString text;
    bool operator==(const ReferenceHeading&) const = default;
};

struct ReferenceFrame {
    QString text;
    bool operator==(const ReferenceFrame&) const = default;
};

struct ReferenceTable {
    QStringList headers;
    QList<QStringList> rows; // each row has exactly headers.size() cells
    bool operator==(const ReferenceTable&) const = default;
};

using ReferenceBlock = std::variant<ReferenceParagraph, ReferenceHeading, ReferenceFrame, ReferenceTable>;
