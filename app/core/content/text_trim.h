#pragma once

#include <QString>
#include <QStringView>

// Trimming as the corpus and the search box mean it: the characters with the
// Unicode White_Space property, plus U+FEFF, at either end. QString::trimmed()
// differs (it misses U+FEFF and keeps some separators).
namespace text {

constexpr bool isTrimmable(char16_t c) noexcept
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000 || c == 0xFEFF;
}

QStringView trimmedView(QStringView s) noexcept;
QString trim(const QString& s);
QString trimRight(const QString& s);
QString trimLeft(const QString& s);

} // namespace text
