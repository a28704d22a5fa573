/*
 * Reads one statement template from a JSON object, decoding each section in turn and tagging any
 * section failure with its index.
 */
#include "financial_statement.h"

#include "core/json/json_fields.h"

using namespace jsonfields;

FinancialStatement FinancialStatement::fromJson(const Json& json)
{
    requireObject(json);
    FinancialStatement statement;
    statement.id = requiredString(json, "id");
    statement.title = requiredString(json, "title");
    (void)requiredString(json, "kind");
    if (const Json* sections = optionalArray(json, "sections")) {
        statement.sections.reserve(qsizetype(sections->size()));
        for (std::size_t i = 0; i < sections->size(); ++i) {
            // A failure inside the third section is reported as "sections[2] : " followed by the
            // section's own message.
            statement.sections.append(within(QStringLiteral("sections[%1]").arg(i),
                                             [&] { return StatementSection::fromJson((*sections)[i]); }));
        }
    }
    statement.sourceRef = optionalString(json, "source_ref", {});
    // Only type-checked: a non-boolean fails, but the value is dropped.
    testBool(json, "is_published");
    return statement;
}
