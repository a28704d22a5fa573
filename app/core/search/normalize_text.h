#pragma once

#include <QString>
#include <QStringView>

// The one folding of the application: lower case, the accents of French
// folded, typographic apostrophes made plain, trimmed. Search, the texts filter
// and short-answer grading compare texts in this form.
QString normalizeText(const QString& text);

// The folding of normalizeText for a text already trimmed, written to `out`
// (as long as `trimmed`) without a string of its own. False, `out` then
// unspecified, when a character needs normalizeText: half of a surrogate pair,
// or a capital lowering to two characters.
bool foldTrimmedInto(QStringView trimmed, char16_t* out) noexcept;
// The same in Latin-1, one byte a character: false also when a folded
// character lies beyond U+00FF.
bool foldTrimmedInto(QStringView trimmed, char* latin1Out) noexcept;
