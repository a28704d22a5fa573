/*
 * Pure functions turning the referral counts into a status, a French line, an icon and a note for
 * each friend row. Rows fill in order: qualified, then pending, then waiting. For example, 1
 * qualified and 1 pending give row 0 qualified, row 1 pending and row 2 waiting.
 */
#include "referral_progress.h"

#include "data/models/referral_state.h"

namespace referral_progress {

FriendStatus statusOf(int row, const ReferralState& referral)
{
    if (row < referral.qualifiedCount)
        return FriendStatus::qualified;
    // Pending rows follow the qualified ones: with 2 qualified and 1 pending, row 2 is pending.
    if (row < referral.qualifiedCount + referral.pendingCount)
        return FriendStatus::pending;
    return FriendStatus::waiting;
}

QString statusLine(FriendStatus status)
{
    switch (status) {
    case FriendStatus::qualified:
        return QStringLiteral("Qualifié");
    case FriendStatus::pending:
        return QStringLiteral("Compte lié, vérification en cours");
    case FriendStatus::waiting:
        // Waiting falls through to the shared return after the switch.
        break;
    }
    return QStringLiteral("En attente");
}

QString statusIcon(FriendStatus status)
{
    switch (status) {
    case FriendStatus::qualified:
        return QStringLiteral("check_circle");
    case FriendStatus::pending:
        return QStringLiteral("hourglass_top");
    case FriendStatus::waiting:
        break;
    }
    return QStringLiteral("radio_button_unchecked");
}

QString pendingNote(int pendingCount)
{
    // Zero or a negative count gives an empty note.
    if (pendingCount <= 0)
        return {};
    // Plural on "ami" except for exactly 1: "1 ami …", "2 amis …".
    return QString::number(pendingCount) + QStringLiteral(" ami") + (pendingCount == 1 ? "" : "s") +
           QStringLiteral(
               " en cours de vérification (jusqu'à 21 jours après inscription, pour éviter les abus).");
}

} // namespace referral_progress
