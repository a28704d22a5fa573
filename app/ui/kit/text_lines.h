#pragma once

#include <QFont>

class QPainter;
#include <QStringList>

namespace ui {

// `text` wrapped to `width` at word boundaries (a word wider than the width
// breaks anywhere). With maxLines > 0, the last line takes the rest of the
// text and ends with "…" when it does not fit.
QStringList wrapLines(const QString& text, const QFont& font, double width, int maxLines = 0);

// Draws wrapped `lines` one under the other from `top`, each `lineHeight`
// tall; returns the bottom of the last.
double drawLines(QPainter& painter, const QStringList& lines, double left, double top, double width,
                 double lineHeight);

// The width of the widest word of `text`: below it a wrapped text breaks words.
double widestWord(const QString& text, const QFont& font);

// The width of a column of numbers led by `number` (an account number): 56,
// or as much as four digits or the number take in `font`, with a gap of 8
// after them, so that the column grows with the text size.
double numberColumnWidth(const QFont& font, const QString& number);

} // namespace ui
