/*
 * Feeds any UTF-8 input to ReferenceDocument's two parse forms and to accountTitle, discarding
 * their results.
 */
#include "core/content/reference_document.h"

#include <QString>

#include <cstddef>
#include <cstdint>

// Input: an account number on the first line, then a reference body.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype newline = input.indexOf(u'\n');
    // Input "101\nX" gives number "101" and body "X"; with no newline, the number is empty and the
    // whole input is the body.
    const QString number = newline < 0 ? QString() : input.left(newline);
    const QString body = newline < 0 ? input : input.mid(newline + 1);
    ReferenceDocument::parse(body);
    ReferenceDocument::parse(body, number);
    ReferenceDocument::accountTitle(body, number);
    return 0;
}
