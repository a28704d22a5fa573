/*
 * Installs Qt's base French translator at most once; a failed load deletes it and leaves the
 * static unset, so a later call tries again.
 */
#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void installFrenchQtTranslations()
{
    static QTranslator* installed = nullptr;
    if (installed)
        return;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
}
