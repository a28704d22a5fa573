// Shared main of the test binaries: an offscreen application, test-mode
// standard paths (nothing touches the user's files), a fixed locale and, for
// widget tests, animations off.

#include <QLocale>
#include <QStandardPaths>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifdef TALVORIN_TEST_WIDGETS
#include "ui/motion.h"
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::InitGoogleMock(&argc, argv);
    TestApplication application(argc, argv);
    TestApplication::setApplicationName(QStringLiteral("talvorin-tests"));
#ifdef TALVORIN_TEST_WIDGETS
    motion::setAnimationsEnabled(false);
#endif
    return RUN_ALL_TESTS();
}
