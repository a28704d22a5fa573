#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>

// The user's referral data: their own code and the friends they brought. The
// account document in the cloud replaces it whenever it changes.
struct ReferralState {
    QString code;
    std::int64_t qualifiedCount = 0;
    std::int64_t pendingCount = 0;
    bool hasBeenReferred = false;

    nlohmann::ordered_json toJson() const;
    static ReferralState fromJson(const nlohmann::ordered_json& json);
    friend bool operator==(const ReferralState&, const ReferralState&) = default;
};
