#pragma once

#include <QString>

struct ReferralState;

// How far each of the first three referred friends has gone: qualified
// friends fill the first rows, friends under verification the next ones, and
// the rest wait.
namespace referral_progress {

inline constexpr int friendRows = 3;

enum class FriendStatus { qualified, pending, waiting };

FriendStatus statusOf(int row, const ReferralState& referral);
// "Qualifié", "Compte lié, vérification en cours" or "En attente".
QString statusLine(FriendStatus status);
// The icon of a row's status (Material Symbols name; qualified is filled).
QString statusIcon(FriendStatus status);
// "n ami(s) en cours de vérification (…)", or empty when nobody is pending.
QString pendingNote(int pendingCount);

} // namespace referral_progress
