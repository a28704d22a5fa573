/*
 * Builds a guided-reading item from one corpus record. The id is required and the text fields
 * default to empty. Difficulty and review status get fixed fallbacks, and the page list comes from
 * an optional nested source object.
 */
#include "practice_item.h"

#include "core/json/json_fields.h"

using namespace jsonfields;

namespace {
// The review status given to an item whose record has none, or has null.
const QString kDraft = QStringLiteral("DRAFT_REVIEW_REQUIRED");
}

PracticeItem PracticeItem::fromJson(const Json& json)
{
    requireObject(json);
    PracticeItem item;
    // Read before the id, so a source that is present but not an object fails before a missing id
    // is reported.
    const Json* source = optionalObject(json, "source");
    item.id = requiredString(json, "id");
    item.question = optionalString(json, "question", {});
    item.answer = optionalString(json, "answer", {});
    item.feedback = optionalString(json, "feedback", {});
    item.context = optionalString(json, "context", {});
    item.difficulty = optionalString(json, "difficulty", QStringLiteral("unrated"));
    // Type-checked only; the published flag is not kept.
    testBool(json, "is_published");
    item.reviewStatus = optionalString(json, "review_status", kDraft);
    if (source) {
        if (const Json* pages = member(*source, "pdf_pages")) {
            if (!pages->is_array())
                fail("source.pdf_pages", "un tableau d'entiers");
            item.pdfPages.reserve(qsizetype(pages->size()));
            // An entry that is not an integer in qint64 range, such as 2.5 or "12", gets the same
            // failure as a non-array value.
            for (const Json& page : *pages) {
                if (!isInteger(page))
                    fail("source.pdf_pages", "un tableau d'entiers");
                item.pdfPages.append(page.get<qint64>());
            }
        }
    }
    return item;
}
