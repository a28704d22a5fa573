#include "test_item.h"

#include "json_fields.h"

using namespace json_fields;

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
