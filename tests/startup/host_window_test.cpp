#include "app_host.h"
#include "content/qstring_printer.h"
#include "main_window.h"
#include "support/task_runner.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QStackedWidget>
#include <QStandardPaths>
#include <gtest/gtest.h>

TEST(HostWindow, OpensTheApplicationInATitledWindowOfTheRightSize)
{
    MainWindow window;
    window.setUp();
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("TALVORIN"));
    EXPECT_EQ(window.size(), QSize(1280, 820));
    // The whole frame, title bar included, shrinks to 820 × 600 and no further.
    const QSize decoration = window.frameGeometry().size() - window.geometry().size();
    EXPECT_EQ(window.minimumSize() + decoration, QSize(820, 600));
    // Centred on the screen.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((window.frameGeometry().center() - available.center()).manhattanLength(), 1)
        << available.width() << "×" << available.height();

    // App is loaded from the program's folder once the event loop runs.
    ASSERT_TRUE(test::waitUntil([&] { return window.centralWidget() != nullptr; }));
    EXPECT_EQ(QString::fromLatin1(window.centralWidget()->metaObject()->className()),
              QStringLiteral("KestralonApp"));

    // Closing the only window ends the event loop (Qt's default, kept by the host).
    EXPECT_TRUE(QGuiApplication::quitOnLastWindowClosed());
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
}

// App's own types are hidden in its library: the corpus holder is found by class name.
QObject* corpusHolderAmong(const QList<QObject*>& objects)
{
    for (QObject* object : objects)
        if (qstrcmp(object->metaObject()->className(), "ContentGraphHolder") == 0)
            return object;
    return nullptr;
}

TEST(HostWindow, TheCorpusStartsLoadingWithTheWindowAndTheRootViewTakesThatLoad)
{
    MainWindow window;
    window.setUp();
    // Before the event loop has turned, so before the root view is made.
    QObject* early = corpusHolderAmong(QCoreApplication::instance()->findChildren<QObject*>());
    ASSERT_NE(early, nullptr);
    window.show();
    ASSERT_TRUE(test::waitUntil([&] { return window.centralWidget() != nullptr; }));
    EXPECT_EQ(corpusHolderAmong(window.findChildren<QObject*>()), early);
    EXPECT_TRUE(window.close());
}

TEST(HostWindow, ClosingDeletesThePagesThenTheProvidersThenThePlugInRegistry)
{
    QStringList deleted;
    {
        MainWindow window;
        window.setUp();
        window.show();
        ASSERT_TRUE(test::waitUntil([&] { return window.centralWidget() != nullptr; }));
        auto* pages = window.centralWidget()->findChild<QStackedWidget*>(QStringLiteral("pageStack"));
        ASSERT_NE(pages, nullptr);
        ASSERT_NE(pages->currentWidget(), nullptr);
        // App's own types are hidden in its library: find the providers by class name.
        QObject* providers = nullptr;
        for (QObject* object : window.findChildren<QObject*>()) {
            if (qstrcmp(object->metaObject()->className(), "Providers") == 0)
                providers = object;
        }
        ASSERT_NE(providers, nullptr);
        auto* host = window.findChild<AppHost*>();
        ASSERT_NE(host, nullptr);

        QObject::connect(pages->currentWidget(), &QObject::destroyed, [&] { deleted << "page"; });
        QObject::connect(providers, &QObject::destroyed, [&] { deleted << "providers"; });
        // The registry is a member of the host: it is gone when the host is.
        QObject::connect(host, &QObject::destroyed, [&] { deleted << "registry"; });
        EXPECT_TRUE(window.close());
    }
    EXPECT_EQ(deleted, QStringList({"page", "providers", "registry"}));
}

// Offline, as built by default: the cloud library and the network, keychain
// and Kerberos libraries it pulls in are never mapped.
TEST(HostWindow, TheProgramStartsAndKeepsRunningWithoutTheCloudLibraries)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"),
                       QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/TALVORIN"));
    ASSERT_TRUE(program.waitForStarted());
    EXPECT_FALSE(program.waitForFinished(1500)) << program.readAllStandardError().constData();
    QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
    if (maps.open(QIODevice::ReadOnly)) { // Linux
        const QByteArray mapped = maps.readAll();
        EXPECT_TRUE(mapped.contains("libApp")); // read while the program runs
        for (const char* library : {"libTalvorinCloud", "libQt6Network", "libqt6keychain", "libkrb5"})
            EXPECT_FALSE(mapped.contains(library)) << library;
    }
    program.terminate();
    program.waitForFinished();
}
