#pragma once

#include "data/models/app_state.h"

#include <QString>

#include <exception>
#include <optional>

// The name printed on a certificate: the profile's name trimmed, or
// "Candidat" without a profile or with a blank name.
QString examHolderName(const std::optional<UserProfile>& profile);

// The text shown for a failed start or submission: a back-end refusal shows
// its own message (a general one when it has none); anything else (network,
// malformed reply, local failure) asks to check the connection.
QString examErrorMessage(std::exception_ptr error);
