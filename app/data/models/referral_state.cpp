/*
 * Converts the referral data to and from JSON; only the code is required, while an absent or null
 * count gives 0 and an absent flag false. The counts are read through optionalInt, so they must
 * fit an int.
 */
#include "referral_state.h"

#include "core/records/state_json.h"

using namespace jsonfields;

Json ReferralState::toJson() const
{
    Json out = Json::object();
    append(out, "code", fromQString(code));
    append(out, "qualified_count", qualifiedCount);
    append(out, "pending_count", pendingCount);
    append(out, "has_been_referred", hasBeenReferred);
    return out;
}

ReferralState ReferralState::fromJson(const Json& json)
{
    requireObject(json, "referral");
    ReferralState state;
    state.code = requiredString(json, "code");
    state.qualifiedCount = optionalInt(json, "qualified_count", 0);
    state.pendingCount = optionalInt(json, "pending_count", 0);
    state.hasBeenReferred = optionalBool(json, "has_been_referred", false);
    return state;
}
