/*
 * Parses a number typed by the user. readTypedNumber scans the trimmed text into an ASCII copy,
 * rejecting anything beyond a sign, digits, one point and an exponent, then converts the copy with
 * std::from_chars. When from_chars reports the value out of range it gives no usable value, so
 * decimalMagnitude reads the text to decide between infinity and zero.
 */
#include "core/exercise/typed_number.h"

#include "core/content/text_trim.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// Power of ten of the leading digit of a well-formed decimal text, plus one
// (so 1e308 gives 309 and 0.001 gives -2); only its sign matters here.
long long decimalMagnitude(const std::string& number)
{
    // The mantissa is everything before the 'e', or the whole text when there is no exponent.
    const std::size_t ePos = number.find('e');
    const std::string mantissa = number.substr(0, ePos);
    long long exponent = 0;
    if (ePos != std::string::npos) {
        std::size_t i = ePos + 1;
        const bool negative = number[i] == '-';
        if (number[i] == '-' || number[i] == '+')
            ++i;
        // Accumulation stops once the exponent passes a billion, so a very long exponent cannot
        // overflow long long; only its sign matters.
        for (; i < number.size() && exponent < 1'000'000'000; ++i)
            exponent = exponent * 10 + (number[i] - '0');
        if (negative)
            exponent = -exponent;
    }
    const std::size_t point = mantissa.find('.');
    const std::size_t integerDigits = point == std::string::npos ? mantissa.size() : point;
    for (std::size_t i = 0; i < mantissa.size(); ++i) {
        if (mantissa[i] >= '1' && mantissa[i] <= '9') {
            // Digits before the point count down from integerDigits and digits after it from zero:
            // in "0.001" the 1 is at i 4 with integerDigits 1, which gives -(4-1-1) = -2.
            const long long position =
                i < integerDigits ? (long long)(integerDigits - i) : -(long long)(i - integerDigits - 1);
            return position + exponent;
        }
    }
    return 0;
}

} // namespace

std::optional<double> readTypedNumber(QStringView text)
{
    const QStringView trimmed = text::trimmedView(text);
    std::string ascii;
    ascii.reserve(std::size_t(trimmed.size()));
    qsizetype i = 0;
    const qsizetype n = trimmed.size();
    // isDigit checks the bound, so looking past the end reads as no digit.
    const auto isDigit = [&](qsizetype at) { return at < n && trimmed[at] >= u'0' && trimmed[at] <= u'9'; };

    if (i < n && (trimmed[i] == u'+' || trimmed[i] == u'-'))
        ascii += char(trimmed[i++].unicode());
    // mantissaDigits counts the digits on both sides of the point, so "5." and ".5" pass while a
    // lone "." or a lone sign does not.
    int mantissaDigits = 0;
    while (isDigit(i)) {
        ascii += char(trimmed[i++].unicode());
        ++mantissaDigits;
    }
    if (i < n && trimmed[i] == u'.') {
        ascii += char(trimmed[i++].unicode());
        while (isDigit(i)) {
            ascii += char(trimmed[i++].unicode());
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    // An exponent needs at least one digit after its optional sign, so "1e" and "1e+" are
    // rejected.
    if (i < n && (trimmed[i] == u'e' || trimmed[i] == u'E')) {
        // The exponent mark is always stored as a lowercase 'e', which is what decimalMagnitude
        // searches for.
        ascii += 'e';
        ++i;
        if (i < n && (trimmed[i] == u'+' || trimmed[i] == u'-'))
            ascii += char(trimmed[i++].unicode());
        if (!isDigit(i))
            return std::nullopt;
        while (isDigit(i))
            ascii += char(trimmed[i++].unicode());
    }
    // Any leftover character, such as a decimal comma or an inner space, means the text is not a
    // number.
    if (i != n)
        return std::nullopt;

    // from_chars takes no leading '+'; the sign is applied by hand.
    const bool negative = !ascii.empty() && ascii.front() == '-';
    const std::size_t start = (!ascii.empty() && (ascii.front() == '-' || ascii.front() == '+')) ? 1 : 0;
    double value = 0;
    const auto result = std::from_chars(ascii.data() + start, ascii.data() + ascii.size(), value);
    // "1e400" has magnitude 401 > 0 and reads as infinity; "1e-400" has -399 and reads as zero.
    // The sign is applied afterwards.
    if (result.ec == std::errc::result_out_of_range) {
        // Too large reads as infinity and too small as zero, as a usual parser does.
        value = decimalMagnitude(ascii.substr(start)) > 0 ? HUGE_VAL : 0.0;
    } else if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size()) {
        // Any other error, or a conversion that stops before the end, rejects the text.
        return std::nullopt;
    }
    return negative ? -value : value;
}
