/*
 * Reads a deletion-request document back into a DeletionRequest, mapping its status name to the
 * enum by position in deletionRequestStatusNames.
 */
#include "deletion_request.h"

std::optional<DeletionRequest> DeletionRequest::fromJson(const std::optional<platform::DocumentData>& data)
{
    if (!data)
        return std::nullopt;
    const platform::FieldValue statusField = data->value(QStringLiteral("status"));
    const QString* statusName = statusField.get<QString>();
    if (!statusName)
        return std::nullopt;
    std::optional<DeletionRequestStatus> status;
    // The enum value is the index of the matching name: "withdrawn" sits at index 2 and gives
    // withdrawn. The loop stops at the first match.
    for (std::size_t i = 0; i < deletionRequestStatusNames.size() && !status; ++i) {
        if (*statusName == QLatin1String(deletionRequestStatusNames[i]))
            status = DeletionRequestStatus(i);
    }
    if (!status)
        return std::nullopt;

    DeletionRequest request;
    request.status = *status;
    const platform::FieldValue createdField = data->value(QStringLiteral("created_at"));
    // A field that is not a timestamp leaves createdAt empty instead of failing.
    if (const auto* created = createdField.get<platform::Timestamp>())
        request.createdAt = created->toUtc().toLocalTime();
    const platform::FieldValue note = data->value(QStringLiteral("admin_note"));
    if (const QString* text = note.get<QString>())
        request.adminNote = *text;
    else if (!note.is<std::nullptr_t>())
        throw DeletionRequestFormatError("admin_note: expected a text or null");
    return request;
}
