/*
 * Builds paths from directories fixed at compile time. grabToPng creates the folder if needed and
 * returns the path even when saving the image fails.
 */
#include "screenshot.h"

#include <QDir>
#include <QWidget>

namespace test {

QString grabToPng(QWidget& widget, const QString& name)
{
    const QDir folder(QStringLiteral(TALVORIN_SCREENSHOT_DIR));
    folder.mkpath(QStringLiteral("."));
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    widget.grab().save(path);
    return path;
}

bool screenshotsAsked()
{
    return !qEnvironmentVariableIsEmpty("TALVORIN_SCREENSHOTS");
}

QString sourcePath(const QString& relative)
{
    return QDir(QStringLiteral(TALVORIN_SOURCE_DIR)).filePath(relative);
}

} // namespace test
