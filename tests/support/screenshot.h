#pragma once

#include <QString>

class QWidget;

namespace test {

// Grabs a widget to <build>/screenshots/<name>.png and returns the file path.
QString grabToPng(QWidget& widget, const QString& name);

// Whether images for people to look at are asked for: tools/screenshots.sh
// sets TALVORIN_SCREENSHOTS, and the page checks then grab what they check.
bool screenshotsAsked();

// Absolute path of a file of the source tree (fixtures, assets).
QString sourcePath(const QString& relative);

} // namespace test
