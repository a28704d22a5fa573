/*
 * Builds a StatementSection from a JSON object, decoding each element of its lines array through
 * StatementLine::fromJson.
 */
#include "statement_section.h"

#include "core/json/json_fields.h"

using namespace jsonfields;

StatementSection StatementSection::fromJson(const Json& json)
{
    requireObject(json);
    StatementSection section;
    section.title = optionalString(json, "title", {});
    // An absent lines key leaves the list empty.
    if (const Json* lines = optionalArray(json, "lines")) {
        section.lines.reserve(qsizetype(lines->size()));
        for (std::size_t i = 0; i < lines->size(); ++i) {
            // Each element is decoded inside within under the label lines[i], so the third element
            // is labelled lines[2].
            section.lines.append(within(QStringLiteral("lines[%1]").arg(i),
                                        [&] { return StatementLine::fromJson((*lines)[i]); }));
        }
    }
    section.subtotal = nullableString(json, "subtotal");
    return section;
}
