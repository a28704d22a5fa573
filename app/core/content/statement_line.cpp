/*
 * Builds a StatementLine from a JSON object; a missing code or label gives an empty text, and a
 * missing is_contra gives false.
 */
#include "statement_line.h"

#include "core/json/json_fields.h"

using namespace jsonfields;

StatementLine StatementLine::fromJson(const Json& json)
{
    requireObject(json);
    StatementLine line;
    line.code = optionalString(json, "code", {});
    line.label = optionalString(json, "label", {});
    line.isContra = optionalBool(json, "is_contra").value_or(false);
    return line;
}
