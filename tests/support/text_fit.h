#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <string>

class QWidget;

namespace test {

// A text that does not fit where it is shown.
struct MisfitText {
    // The widget, as Class#objectName of it and its named ancestors.
    QString where;
    QString text;
    // "label too small", "clipped", "clipped by a parent" or "elided".
    QString fault;
};

// Walks every widget shown under `root` (root included) and returns the texts
// that do not fit:
// - a label whose required size (its size hint, or its height for its width
//   when it wraps) is larger than the size it was given;
// - a text painted, glyphs included, outside its widget or outside the
//   painter's clip (a layout that gave it too little room);
// - a text that a container (any ancestor up to `root`) cuts, or a scroll
//   area across the way it scrolls;
// - a text painted cut with "…", unless the widget's own text ends so or the
//   widget allows elision (ui::allowsElision).
// Each widget is painted alone into a recorder, so what is checked is what
// the user would see.
QList<MisfitText> misfitTexts(QWidget* root);

// The scroll areas under `root` that scroll on past their content into blank
// space (content measured taller than what it shows), one line each.
QStringList blankScrollSpace(QWidget* root);

// A text as a widget paints it, in the widget's coordinates.
struct PaintedText {
    QString text;
    // Where the text starts on its baseline.
    QPointF origin;
    // Ink box of its glyphs.
    QRectF ink;
    // The painter's clip, or null without one.
    QRectF clip;
};

// The texts `widget` alone paints, in painting order.
QList<PaintedText> paintedTexts(QWidget* widget);

// One line per misfit, for a test's failure message.
std::string describe(const QList<MisfitText>& misfits);

} // namespace test
