/*
 * GoogleTest finds these PrintTo overloads by argument lookup, so failed QString and QStringList
 * comparisons print quoted UTF-8 text.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// Readable QString values in GoogleTest failure messages.
inline void PrintTo(const QString& value, std::ostream* os)
{
    *os << '"' << value.toStdString() << '"';
}
// A list prints as ["a", "b"]. An empty list prints as [""], just like a list holding one empty
// string.
inline void PrintTo(const QStringList& value, std::ostream* os)
{
    *os << '[' << value.join(QStringLiteral("\", \"")).prepend(u'"').append(u'"').toStdString() << ']';
}
