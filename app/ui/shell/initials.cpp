/*
 * Trims white space from both ends by index, then takes up to two characters and upper-cases that
 * slice. A surrogate pair counts as one character. A name that is empty or all white space gives
 * "?".
 */
#include "initials.h"

namespace {

// Unicode White_Space and U+FEFF.
bool isTrimmable(char16_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000 || c == 0xFEFF;
}

} // namespace

QString initialsOfName(const QString& name)
{
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && isTrimmable(name[begin].unicode()))
        ++begin;
    while (end > begin && isTrimmable(name[end - 1].unicode()))
        --end;
    if (begin == end)
        return QStringLiteral("?");

    qsizetype cut = begin;
    for (int taken = 0; taken < 2 && cut < end; ++taken) {
        // For "😀ana", cut moves 2 over the pair, then 1 over "a", giving "😀A".
        const bool pair = cut + 1 < end && name[cut].isHighSurrogate() && name[cut + 1].isLowSurrogate();
        cut += pair ? 2 : 1;
    }
    return name.mid(begin, cut - begin).toUpper();
}
