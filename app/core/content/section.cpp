/*
 * Builds a Section from one JSON object, keeping only its id and title; the other keys are passed
 * to the jsonfields checks and their values are not kept.
 */
#include "section.h"

#include "core/json/json_fields.h"

using namespace jsonfields;

Section Section::fromJson(const Json& json)
{
    requireObject(json);
    Section section{requiredString(json, "id"), {}};
    (void)requiredString(json, "slug");
    section.title = requiredString(json, "title");
    testInteger(json, "position");
    testString(json, "description");
    testInteger(json, "first_pdf_page");
    testInteger(json, "last_pdf_page");
    testInteger(json, "content_item_count");
    testBool(json, "is_published");
    return section;
}
