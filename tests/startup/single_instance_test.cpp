#include "single_instance.h"
#include "support/files.h"
#include "support/task_runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <gtest/gtest.h>

#include <csignal>

namespace {

using Claim = SingleInstance::Claim;

using test::readFile;
using test::writeFile;

// The program, offscreen, with its own data and settings folders.
struct Program {
    explicit Program(const QTemporaryDir& home)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/TALVORIN"));
    }
    ~Program()
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            process.waitForFinished();
        }
    }
    QProcess process;
};

} // namespace

// A later claim of the same folder asks the first instance, which is told to
// show its window and answers; once the first is gone the folder is free.
TEST(SingleInstance, ALaterClaimHandsOverToTheFirstUntilItIsGone)
{
    QTemporaryDir dir;
    {
        SingleInstance first(dir.path());
        ASSERT_EQ(first.claim(), Claim::first);
        int requests = 0;
        QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++requests; });
        // Asked from another thread, so that this one turns its event loop and answers.
        QFuture<Claim> second =
            QtConcurrent::run([path = dir.path()] { return SingleInstance(path).claim(); });
        ASSERT_TRUE(test::waitUntil([&] { return second.isFinished(); }));
        EXPECT_EQ(second.result(), Claim::handedOver);
        EXPECT_EQ(requests, 1);

        // A first instance that does not answer (its event loop is not turning).
        EXPECT_EQ(SingleInstance(dir.path()).claim(), Claim::alreadyOpen);

        QTemporaryDir other;
        EXPECT_EQ(SingleInstance(other.path()).claim(), Claim::first);
    }
    EXPECT_EQ(SingleInstance(dir.path()).claim(), Claim::first);
}

// Started while it runs, the program hands over to the running one and ends
// without opening the saved state: it neither writes the file nor removes the
// temporary copies beside it, as an opening would. A program killed leaves
// its lock, which the next start takes over.
TEST(SingleInstance, ASecondProgramLeavesTheStateToTheFirst)
{
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("data/TALVORIN/TALVORIN"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString state = QDir(folder).filePath(QStringLiteral("preferences.json"));
    const QByteArray saved = R"({"kestralon:v1":"{\"text_scale_percent\":130}"})";
    writeFile(state, saved);
    const QString strayCopy = state + QStringLiteral(".aB3xYz");
    writeFile(strayCopy, "{");

    auto first = std::make_unique<Program>(home);
    ASSERT_TRUE(first->process.waitForStarted());
    // The first opened the saved state: the copy of a cut write is gone.
    ASSERT_TRUE(test::waitUntil([&] { return !QFile::exists(strayCopy); }))
        << first->process.readAllStandardError().constData();
    // Its event loop turns: it answers.
    ASSERT_TRUE(test::waitUntil([&] { return SingleInstance(folder).claim() == Claim::handedOver; },
                                std::chrono::seconds(30)));
    writeFile(strayCopy, "{");
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);

    {
        Program second(home);
        ASSERT_TRUE(second.process.waitForFinished(10000));
        EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.process.exitCode(), 0) << second.process.readAllStandardError().constData();
    }
    EXPECT_EQ(first->process.state(), QProcess::Running);
    EXPECT_EQ(readFile(state), saved);
    EXPECT_TRUE(QFile::exists(strayCopy));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), files);

    ::kill(pid_t(first->process.processId()), SIGKILL);
    first->process.waitForFinished();
    first.reset();
    Program next(home);
    ASSERT_TRUE(next.process.waitForStarted());
    EXPECT_TRUE(test::waitUntil([&] { return !QFile::exists(strayCopy); }));
    EXPECT_EQ(next.process.state(), QProcess::Running) << next.process.readAllStandardError().constData();
    EXPECT_EQ(readFile(state), saved);
}
