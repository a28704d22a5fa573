#include "font_preloader.h"

#include <QFontDatabase>
#include <QThreadPool>

#include <fontconfig/fontconfig.h>

FontPreloader::FontPreloader()
    : _configuration(std::async(std::launch::async, [] { FcInit(); }).share())
{
}

void FontPreloader::fillDatabase()
{
    QThreadPool::globalInstance()->start([configuration = _configuration] {
        configuration.wait();
        // Asking for the families fills the database; the font database is
        // shared by every thread and guarded by Qt.
        (void)QFontDatabase::families();
    });
}
