#pragma once

#include "core/theme/app_theme.h"
#include "support/screenshot.h"
#include "ui/theme/theme_controller.h"

#include <QApplication>
#include <QString>
#include <QWidget>

namespace looks {

// Grabs `widget` in the light, dark and sepia themes at 100 % and 200 % text,
// as <name>_<theme>_<percent>.png, then puts the light theme back.
inline void grabAll(QWidget& widget, const QString& name)
{
    const struct {
        const char* name;
        AppTheme theme;
    } themes[] = {{"light", AppTheme::light()}, {"dark", AppTheme::dark()}, {"sepia", AppTheme::sepia()}};
    for (const auto& t : themes) {
        for (int percent : {100, 200}) {
            ui::ThemeController::instance().setTheme(t.theme.withTextScale(percent / 100.0), false);
            QApplication::processEvents();
            // A window keeps the size the test gave it; a child takes its own.
            if (!widget.isWindow()) {
                widget.adjustSize();
                QApplication::processEvents();
            }
            test::grabToPng(widget, QStringLiteral("%1_%2_%3").arg(name, QLatin1String(t.name)).arg(percent));
        }
    }
    ui::ThemeController::instance().setTheme(AppTheme::light(), false);
    QApplication::processEvents();
}

} // namespace looks
