#pragma once

#include <QString>
#include <QStringView>

// True for the characters with the Unicode White_Space property, and for U+FEFF
// (a byte-order mark left in pasted or imported text).
bool isTrimmedChar(char16_t c);

// The text without the White_Space characters and U+FEFF at both ends.
QString trimText(const QString& text);
QStringView trimText(QStringView text);

// The one folding of the application: lower case, the accents of French
// folded, typographic apostrophes made plain, trimmed. Search, the texts filter
// and short-answer grading compare texts in this form.
QString normalizeText(const QString& text);
