/*
 * Builds each corpus record type from a JsonRecord by reading its keys in a fixed order. Kept
 * values are copied into the struct, and the other keys are only type-tested, so a malformed value
 * still throws JsonFormatError. Nested arrays (statement sections and their lines) go through
 * eachFromJson, which adds the failing element's place to the error. reviewStatus returns one
 * shared string for the usual draft status.
 */
#include "corpus_records.h"

#include "core/json/json_fields.h"

using json_decoder::JsonRecord;

namespace corpus_records {

namespace {

// Returned both when review_status is absent and when it holds this same text, so the records
// share one QString instead of each decoding its own.
const QString kDraft = QStringLiteral("DRAFT_REVIEW_REQUIRED");

// Each element of `items` as a T; an error is prefixed with the element's
// place, as in "lines[2] : …".
template <typename T> QList<T> eachFromJson(const char* name, simdjson::dom::array items)
{
    QList<T> out;
    out.reserve(qsizetype(items.size()));
    for (const simdjson::dom::element item : items) {
        // The place is written only for an element that fails: writing it for
        // every element cost as much as reading the element.
        try {
            out.append(fromJson<T>(JsonRecord(item)));
        } catch (const jsonfields::JsonFormatError&) {
            // out.size() is the failing element's index, because every earlier element was
            // appended: if the third element fails, out holds 2 and the place is "lines[2]". The
            // lambda rethrows the caught error inside within.
            jsonfields::within(QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(out.size()),
                               [] { throw; });
        }
    }
    return out;
}

} // namespace

QString reviewStatus(const JsonRecord& record)
{
    // Compared on its UTF-8 bytes (equal only when all are ASCII), so the
    // usual value costs no text of its own.
    const std::optional<std::string_view> status = record.nullableUtf8("review_status");
    // A null review_status counts as absent, because member drops null values. A non-ASCII byte
    // read as Latin-1 can never match the ASCII kDraft.
    if (!status || QLatin1StringView(status->data(), qsizetype(status->size())) == kDraft)
        return kDraft;
    // Any other status is decoded into a QString of its own.
    return Utf8Text::decode(*status);
}

template <> Section fromJson(const JsonRecord& record)
{
    // The title is read after slug, so a record that lacks both reports the missing slug.
    Section section{record.requiredString("id"), {}};
    (void)record.requiredString("slug");
    section.title = record.requiredString("title");
    record.testInteger("position");
    record.testString("description");
    record.testInteger("first_pdf_page");
    record.testInteger("last_pdf_page");
    record.testInteger("content_item_count");
    record.testBool("is_published");
    return section;
}

template <> PracticeItem fromJson(const JsonRecord& record)
{
    PracticeItem item;
    // source is read before id, so a source that is not an object is reported ahead of a missing
    // id.
    const auto source = record.optionalObject("source");
    item.id = record.requiredString("id");
    item.question = record.optionalString("question", {});
    item.answer = record.optionalString("answer", {});
    item.feedback = record.optionalString("feedback", {});
    item.context = record.optionalText("context");
    item.difficulty = record.optionalString("difficulty", QStringLiteral("unrated"));
    record.testBool("is_published");
    item.reviewStatus = reviewStatus(record);
    // Without a source object, pdfPages stays empty.
    if (!source)
        return item;
    if (const auto pages = source->member("pdf_pages")) {
        simdjson::dom::array list;
        // get_array returns a nonzero error code when the value is not an array.
        if (pages->get_array().get(list))
            jsonfields::fail("source.pdf_pages", "un tableau d'entiers");
        item.pdfPages.reserve(qsizetype(list.size()));
        for (const simdjson::dom::element page : list) {
            // A float, or an unsigned number past the signed 64-bit range, has no integerOf value
            // and fails the whole list.
            const auto number = json_decoder::integerOf(page);
            if (!number)
                jsonfields::fail("source.pdf_pages", "un tableau d'entiers");
            item.pdfPages.append(*number);
        }
    }
    return item;
}

// Only checks the keys' types: nothing is kept, and a default TestItem is returned.
template <> TestItem fromJson(const JsonRecord& record)
{
    (void)record.requiredString("id");
    record.testString("question");
    record.testString("context");
    record.testString("answer_document_id");
    record.testString("difficulty");
    return {};
}

template <> Exercise fromJson(const JsonRecord& record)
{
    Exercise exercise;
    exercise.id = record.requiredString("id");
    exercise.theme = record.requiredString("theme");
    record.testString("sub_theme");
    exercise.level = exerciseLevelFromWire(record.requiredString("level"));
    exercise.type = exerciseTypeFromWire(record.requiredString("type"));
    exercise.prompt = record.requiredString("prompt");
    // The data object is converted whole into an nlohmann tree before setData gets it.
    exercise.setData(json_decoder::toJson(record.requiredObject("data")));
    exercise.explanation = record.optionalString("explanation", {});
    exercise.sourceRef = record.optionalString("source_ref", {});
    record.testInteger("duration_estimate");
    record.testBool("is_published");
    // A missing or null is_starter_set counts as false.
    exercise.isStarterSet = record.optionalBool("is_starter_set").value_or(false);
    return exercise;
}

template <> FinancialStatement fromJson(const JsonRecord& record)
{
    FinancialStatement statement;
    statement.id = record.requiredString("id");
    statement.title = record.requiredString("title");
    (void)record.requiredString("kind");
    // When sections is missing or null, statement.sections stays empty.
    if (const auto sections = record.optionalArray("sections"))
        statement.sections = eachFromJson<StatementSection>("sections", *sections);
    statement.sourceRef = record.optionalString("source_ref", {});
    record.testBool("is_published");
    return statement;
}

template <> StatementSection fromJson(const JsonRecord& record)
{
    StatementSection section;
    section.title = record.optionalString("title", {});
    if (const auto lines = record.optionalArray("lines"))
        section.lines = eachFromJson<StatementLine>("lines", *lines);
    // Left unset when the key is missing or null, which is not the same as an empty subtotal.
    section.subtotal = record.nullableString("subtotal");
    return section;
}

template <> StatementLine fromJson(const JsonRecord& record)
{
    StatementLine line;
    line.code = record.optionalString("code", {});
    line.label = record.optionalString("label", {});
    line.isContra = record.optionalBool("is_contra").value_or(false);
    return line;
}

} // namespace corpus_records
