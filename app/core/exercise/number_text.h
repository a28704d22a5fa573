#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The shortest decimal text that reads back to the same double: plain decimal
// with at least one digit after the point from 1e-6 up to (not including) 1e21
// in magnitude ("1500.0", "0.000001"), exponent form outside ("1e-7", "1e+21").
// Zero is "0.0", negative zero "-0.0".
QString doubleToText(double value);

// Reads a number typed by the user: optional sign, digits with a point as the
// decimal separator ("5." and ".5" count), optional exponent, surrounding white
// space allowed. A decimal comma, inner spaces, "NaN" and "Infinity" are not
// numbers.
std::optional<double> readTypedNumber(QStringView text);
