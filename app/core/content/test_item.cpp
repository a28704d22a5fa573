/*
 * Checks the keys of a test item record through the jsonfields helpers, then returns an empty
 * TestItem that keeps none of the values.
 */
#include "test_item.h"

#include "core/json/json_fields.h"

using namespace jsonfields;

TestItem TestItem::fromJson(const Json& json)
{
    requireObject(json);
    (void)requiredString(json, "id");
    testString(json, "question");
    testString(json, "context");
    testString(json, "answer_document_id");
    testString(json, "difficulty");
    return {};
}
