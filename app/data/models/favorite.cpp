/*
 * Converts favourites, history entries and content reports to and from JSON objects through the
 * jsonfields helpers. Writing puts out every field, empty strings included. Reading insists on an
 * object with a type and an id, fills the optional texts with an empty string and, for reports,
 * the status with "received", so a value written here reads back equal. A missing required field
 * or a wrong type throws JsonFormatError from the helpers.
 */
#include "favorite.h"

#include "core/records/state_json.h"

using namespace jsonfields;

Json Favorite::toJson() const
{
    Json out = Json::object();
    append(out, "content_type", fromQString(contentType));
    append(out, "content_id", fromQString(contentId));
    append(out, "content_title", fromQString(contentTitle));
    append(out, "content_number", fromQString(contentNumber));
    return out;
}

Favorite Favorite::fromJson(const Json& json)
{
    // The label goes into the error text in place of a key, so a list item that is a number fails
    // with "\"favorite\": object expected".
    requireObject(json, "favorite");
    Favorite favorite;
    favorite.contentType = requiredString(json, "content_type");
    favorite.contentId = requiredString(json, "content_id");
    favorite.contentTitle = optionalString(json, "content_title", QString());
    favorite.contentNumber = optionalString(json, "content_number", QString());
    return favorite;
}

Json HistoryEntry::toJson() const
{
    Json out = Json::object();
    append(out, "content_type", fromQString(contentType));
    append(out, "content_id", fromQString(contentId));
    append(out, "title", fromQString(title));
    append(out, "number", fromQString(number));
    append(out, "viewed_at", jsonfields::toJson(viewedAt));
    return out;
}

HistoryEntry HistoryEntry::fromJson(const Json& json)
{
    requireObject(json, "history entry");
    HistoryEntry entry;
    entry.contentType = requiredString(json, "content_type");
    entry.contentId = requiredString(json, "content_id");
    entry.title = optionalString(json, "title", QString());
    entry.number = optionalString(json, "number", QString());
    // Unlike the titles, the time of viewing has no fallback: an absent, null or unparsable value
    // throws.
    entry.viewedAt = requiredInstant(json, "viewed_at");
    return entry;
}

Json ContentReport::toJson() const
{
    Json out = Json::object();
    append(out, "content_type", fromQString(contentType));
    append(out, "content_id", fromQString(contentId));
    append(out, "report_type", fromQString(reportType));
    append(out, "content_title", fromQString(contentTitle));
    append(out, "comment", fromQString(comment));
    append(out, "status", fromQString(status));
    append(out, "created_at", jsonfields::toJson(createdAt));
    return out;
}

ContentReport ContentReport::fromJson(const Json& json)
{
    requireObject(json, "content report");
    ContentReport report;
    report.contentType = requiredString(json, "content_type");
    report.contentId = requiredString(json, "content_id");
    report.reportType = requiredString(json, "report_type");
    report.contentTitle = optionalString(json, "content_title", QString());
    report.comment = optionalString(json, "comment", QString());
    // Same fallback as the struct's default, so an object without a status reads like a
    // default-made report.
    report.status = optionalString(json, "status", QStringLiteral("received"));
    report.createdAt = requiredInstant(json, "created_at");
    return report;
}
