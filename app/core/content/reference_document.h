#pragma once

#include "reference_block.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Turns the light block syntax of the corpus's reference texts (paragraphs,
// headings, boxed frame lines, pipe tables) into typed blocks. Stateless.
class ReferenceDocument {
public:
    // Never fails. `accountNumber`: the account's own reference, whose
    // announcing line is dropped when it opens the document.
    static QList<ReferenceBlock> parse(const QString& text, const std::optional<QString>& accountNumber = {});

    // The title that the body's first non-blank line announces for `accountNumber`
    // ("COMPTE 601 : Achats" gives "Achats"), or none.
    static std::optional<QString> accountTitle(const QString& body, const QString& accountNumber);

    // Exposed for tests and reuse; see the .cpp for the exact patterns.
    struct AccountMatch {
        QStringView number;
        QStringView title;
    };
    static std::optional<AccountMatch> _account(QStringView text);
    static std::optional<QStringView> _frame(QStringView line);
    static std::optional<QStringView> _heading(QStringView text);
    static bool _isSeparatorCell(QStringView cell);
    static std::optional<QStringList> _cells(const QString& line);
};
