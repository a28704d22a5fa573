#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Reads a number typed by the user: optional sign, digits with a point as the
// decimal separator ("5." and ".5" count), optional exponent, surrounding white
// space allowed. A decimal comma, inner spaces, "NaN" and "Infinity" are not
// numbers.
std::optional<double> readTypedNumber(QStringView text);
