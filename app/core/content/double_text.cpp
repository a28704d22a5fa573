/*
 * Formats a double from its shortest round-trip scientific form. The digits and the exponent are
 * split apart, then rebuilt as plain decimal or exponent notation.
 */
#include "double_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

QString doubleToText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Handled here because zero would otherwise fall into the exponent branch and print as
    // "0e+00".
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::scientific);
    // For example, 12.5 gives "1.25e+01", so digits becomes "125" and the exponent is 1.
    const std::string scientific(buffer, result.ptr);
    const auto e = scientific.find('e');
    std::string digits = scientific.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::atoi(scientific.c_str() + e + 1);

    std::string text = value < 0 ? "-" : "";
    const double magnitude = std::abs(value);
    if (magnitude >= 1e-6 && magnitude < 1e21) {
        if (exponent >= 0) {
            const std::size_t integerDigits = std::size_t(exponent) + 1;
            if (digits.size() <= integerDigits) {
                // With 12.0 the scientific form is "1.2e+01": digits "12" fill both integer
                // places, then ".0" is added.
                text += digits + std::string(integerDigits - digits.size(), '0') + ".0";
            } else {
                text += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
            }
        } else {
            // With 0.000001 the form is "1e-06", which gives "0." plus five zeros plus "1".
            text += "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
        }
    } else {
        text += digits.substr(0, 1);
        if (digits.size() > 1)
            text += "." + digits.substr(1);
        text += exponent >= 0 ? "e+" : "e-";
        text += std::to_string(std::abs(exponent));
    }
    return QString::fromStdString(text);
}
