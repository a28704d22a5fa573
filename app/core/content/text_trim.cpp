/*
 * Trims with isTrimmable rather than QString's idea of white space. trimmedView finds both ends
 * without copying, and the QString forms return the input unchanged when nothing is cut.
 */
#include "text_trim.h"

namespace text {

QStringView trimmedView(QStringView s) noexcept
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isTrimmable(s[begin].unicode()))
        ++begin;
    while (end > begin && isTrimmable(s[end - 1].unicode()))
        --end;
    return s.sliced(begin, end - begin);
}

QString trim(const QString& s)
{
    const QStringView view = trimmedView(s);
    // Equal sizes mean nothing was cut, so the input is returned as it is.
    if (view.size() == s.size())
        return s;
    return view.toString();
}

QString trimRight(const QString& s)
{
    qsizetype end = s.size();
    while (end > 0 && isTrimmable(s[end - 1].unicode()))
        --end;
    return end == s.size() ? s : s.left(end);
}

QString trimLeft(const QString& s)
{
    qsizetype begin = 0;
    while (begin < s.size() && isTrimmable(s[begin].unicode()))
        ++begin;
    return begin == 0 ? s : s.mid(begin);
}

} // namespace text
