#pragma once

#include "field_value.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <stdexcept>

// The states of an account-deletion request; the document holds the name.
enum class DeletionRequestStatus { pending, rejected, withdrawn, completed };

inline constexpr std::array<const char*, 4> deletionRequestStatusNames{"pending", "rejected", "withdrawn",
                                                                       "completed"};

// The user's deletion request as read back from its document.
struct DeletionRequest {
    DeletionRequestStatus status = DeletionRequestStatus::pending;
    // Local time; none until the server has set the time of a fresh write.
    std::optional<QDateTime> createdAt;
    std::optional<QString> adminNote;

    // None when the document does not exist or its "status" is not one of
    // the four names. Throws DeletionRequestFormatError when "admin_note" is
    // neither a text nor null.
    static std::optional<DeletionRequest> fromJson(const std::optional<platform::DocumentData>& data);
    friend bool operator==(const DeletionRequest&, const DeletionRequest&) = default;
};

class DeletionRequestFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
