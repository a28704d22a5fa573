#include "platform_error.h"
#include "plugins/file_preference_store.h"
#include "support/files.h"
#include "support/task_runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using plugins::FilePreferenceStore;

namespace {

using test::readFile;
using test::writeFile;

} // namespace

TEST(FilePreferenceStore, MissingFileOpensEmptyAndWritesReachTheDisk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/prefs.json"));
    auto store = FilePreferenceStore::openFile(path);
    EXPECT_FALSE(store->getString(QStringLiteral("k")).has_value());

    test::runTask(store->setString(QStringLiteral("k"), QStringLiteral("é\u2019\"x")));
    EXPECT_EQ(store->getString(QStringLiteral("k")), QStringLiteral("é\u2019\"x"));

    auto reopened = FilePreferenceStore::openFile(path);
    EXPECT_EQ(reopened->getString(QStringLiteral("k")), QStringLiteral("é\u2019\"x"));
}

// The file is written by the store itself: every character a value may hold
// reads back the same, and bytes that are not UTF-8 never make it unreadable.
TEST(FilePreferenceStore, EveryCharacterReadsBackAndTheFileStaysReadable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    QByteArray everyByteClass;
    for (int c = 0; c < 0x80; ++c)
        everyByteClass.append(char(c));
    everyByteClass.append("é’€😀\\u0041\"");
    auto store = FilePreferenceStore::openFile(path);
    test::runTask(store->setUtf8(QStringLiteral("k\"\n\\é"), everyByteClass));
    test::runTask(store->setUtf8(QStringLiteral("broken"), QByteArray("a\xff\xc3"
                                                                      "b")));

    auto reopened = FilePreferenceStore::openFile(path);
    EXPECT_FALSE(reopened->openingNotice().has_value());
    EXPECT_EQ(reopened->getUtf8(QStringLiteral("k\"\n\\é")), everyByteClass);
    EXPECT_EQ(reopened->getString(QStringLiteral("k\"\n\\é")), QString::fromUtf8(everyByteClass));
    EXPECT_EQ(reopened->getString(QStringLiteral("broken")), QString::fromUtf8(QByteArray("a\xff\xc3"
                                                                                          "b")));
    EXPECT_EQ(QJsonDocument::fromJson(readFile(path)).object().size(), 2); // Qt reads it too
}

TEST(FilePreferenceStore, ReadsSeeAWriteAtOnceAndTheLastWriteWins)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    auto store = FilePreferenceStore::openFile(path);
    for (int i = 0; i < 50; ++i) {
        store->setString(QStringLiteral("k"), QString::number(i));
        EXPECT_EQ(store->getString(QStringLiteral("k")), QString::number(i));
    }
    store->waitForWrites();
    EXPECT_EQ(FilePreferenceStore::openFile(path)->getString(QStringLiteral("k")), QStringLiteral("49"));
}

TEST(FilePreferenceStore, EntriesOfAnotherTypeAreDroppedAndTheOthersKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    const QByteArray content = R"({"n": 5, "a": "x", "z": null, "o": {}, "b": "y"})";
    writeFile(path, content);
    auto store = FilePreferenceStore::openFile(path);
    EXPECT_EQ(store->getString(QStringLiteral("a")), QStringLiteral("x"));
    EXPECT_EQ(store->getString(QStringLiteral("b")), QStringLiteral("y"));
    EXPECT_FALSE(store->getString(QStringLiteral("n")).has_value());
    EXPECT_FALSE(store->openingNotice().has_value());
    EXPECT_EQ(readFile(path), content);
}

// Every file Qt's reader takes gives the entries it gives: string values kept,
// others dropped, a key written twice taking its last value and type.
TEST(FilePreferenceStore, ReadsEachEntryAsQtReadsIt)
{
    const QByteArray bigEscapedValue =
        "{\"state\":\"" + QByteArray("{\\\"k\\\":\\\"é\\\"},").repeated(2000) + "\"}";
    const QByteArray cases[] = {
        R"({"a":"1","a":"2","b":"x"})",
        R"({"a":"1","a":2,"b":"x"})",
        R"({"a":2,"a":"1"})",
        R"({"k\u00e9":"\"\\\/\b\f\n\r\t\u2019\ud83d\ude00 é ’","e":""})",
        R"({"k":"x\u0000y"})",
        "\xEF\xBB\xBF{\"k\":\"v\"}",
        R"({"n":123456789012345678901234,"k":"v"})",
        R"({"k":"\ud800","m":"v"})",
        R"( { "n" : -0.5e-3 , "t" : true , "k" : "v" } )",
        bigEscapedValue,
    };
    for (const QByteArray& content : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.json"));
        writeFile(path, content);
        auto store = FilePreferenceStore::openFile(path);
        EXPECT_FALSE(store->openingNotice().has_value()) << content.constData();

        const QJsonObject expected = QJsonDocument::fromJson(content).object();
        ASSERT_FALSE(expected.isEmpty()) << content.constData();
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            const std::optional<QString> read = store->getString(it.key());
            if (it.value().isString()) {
                // Kept in UTF-8, where an unpaired surrogate has no form: it
                // reads as Qt's conversion to UTF-8 makes it.
                EXPECT_EQ(read, QString::fromUtf8(it.value().toString().toUtf8())) << content.constData();
                EXPECT_EQ(store->getUtf8(it.key()), it.value().toString().toUtf8()) << content.constData();
            } else {
                EXPECT_FALSE(read.has_value()) << content.constData();
            }
        }
    }
}

// The plug-in opens the file on a worker: the entries, the notice of a file
// set aside and the failure to set one aside reach the caller as they are.
TEST(FilePreferenceStorePlugin, OpensOnAWorkerAndPassesOnWhatTheOpeningFound)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    writeFile(path, R"({"k":"v"})");
    plugins::FilePreferenceStorePlugin plugin(path);
    EXPECT_EQ(test::runTask(plugin.open())->getString(QStringLiteral("k")), QStringLiteral("v"));

    writeFile(path, "not json");
    EXPECT_TRUE(test::runTask(plugin.open())->openingNotice().has_value());

#ifdef Q_OS_LINUX
    // Not JSON, and never renamed.
    plugins::FilePreferenceStorePlugin unmovable(QStringLiteral("/proc/self/status"));
    EXPECT_THROW(test::runTask(unmovable.open()), platform::PlatformError);
#endif
}

// Read ahead before this instance owns the data folder: nothing beside the
// file is touched, and the opening takes what was read only while the file is
// the one read (another instance may have saved meanwhile).
TEST(FilePreferenceStorePlugin, ReadsAheadWithoutTouchingTheFolderAndOpensTheFileAsItIsThen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    const QString cutShort = path + QStringLiteral(".Ab12cd");
    writeFile(cutShort, "{\"k\":");
    const QByteArray contents[] = {R"({"k":"v1"})", R"({"k":"v2"})"};
    for (const QByteArray& later : contents) {
        SCOPED_TRACE(later.constData());
        writeFile(path, R"({"k":"v1"})");
        plugins::FilePreferenceStorePlugin plugin(path);
        EXPECT_EQ(plugin.readAhead(QStringLiteral("k")), QByteArray("v1"));
        EXPECT_TRUE(QFile::exists(cutShort));
        QSaveFile save(path);
        ASSERT_TRUE(save.open(QIODevice::WriteOnly));
        save.write(later);
        ASSERT_TRUE(save.commit());

        const auto store = test::runTask(plugin.open());
        EXPECT_EQ(store->getUtf8(QStringLiteral("k")),
                  QJsonDocument::fromJson(later)["k"].toString().toUtf8());
        EXPECT_FALSE(QFile::exists(cutShort));
        EXPECT_FALSE(plugin.readAhead(QStringLiteral("k")).has_value()); // once opening
        writeFile(cutShort, "{\"k\":");
    }

    // An unreadable file is set aside by the opening only.
    writeFile(path, "not json");
    plugins::FilePreferenceStorePlugin plugin(path);
    EXPECT_FALSE(plugin.readAhead(QStringLiteral("k")).has_value());
    EXPECT_EQ(readFile(path), QByteArray("not json"));
    EXPECT_TRUE(test::runTask(plugin.open())->openingNotice().has_value());
    EXPECT_FALSE(QFile::exists(path));
}

TEST(FilePreferenceStore, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty)
{
    const QByteArray cases[] = {
        "not json", "[1,2]", "{\"k\": \"v\"", "", "{\"k\":\"\xff\"}", "{\"k\":\"v\",\"n\":1e400}"};
    for (const QByteArray& content : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.json"));
        writeFile(path, content);
        auto store = FilePreferenceStore::openFile(path);
        EXPECT_FALSE(store->getString(QStringLiteral("k")).has_value());

        const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("prefs.json.illisible-*")});
        ASSERT_EQ(aside.size(), 1) << content.constData();
        const QString keptAt = dir.filePath(aside.first());
        EXPECT_EQ(readFile(keptAt), content);
        EXPECT_FALSE(QFile::exists(path));
        ASSERT_TRUE(store->openingNotice().has_value());
        EXPECT_TRUE(store->openingNotice()->contains(QStringLiteral("« %1 »").arg(keptAt)));

        test::runTask(store->setString(QStringLiteral("k"), QStringLiteral("v")));
        EXPECT_EQ(readFile(keptAt), content); // the first write leaves the old file alone
        EXPECT_FALSE(FilePreferenceStore::openFile(path)->openingNotice().has_value());
    }
}

// A full disk, as a file-size limit makes it: the write fails at once or, for
// a small file, only at its last flush. Either way the save fails, the
// previous file and the value in memory stay, no temporary copy is left, and
// the next write, once the disk has room, writes every entry.
TEST(FilePreferenceStore, FailedWriteReportsAnErrorAndKeepsThePreviousFile)
{
    for (const qsizetype size : {6000, 20000}) {
        SCOPED_TRACE(size);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.json"));
        auto store = FilePreferenceStore::openFile(path);
        test::runTask(store->setString(QStringLiteral("k"), QStringLiteral("first")));
        const QByteArray before = readFile(path);

        ::signal(SIGXFSZ, SIG_IGN);
        rlimit original{};
        ::getrlimit(RLIMIT_FSIZE, &original);
        rlimit small = original;
        small.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &small);
        const QString large(size, QLatin1Char('y'));
        EXPECT_THROW(test::runTask(store->setString(QStringLiteral("k"), large)), platform::PlatformError);
        ::setrlimit(RLIMIT_FSIZE, &original);

        EXPECT_EQ(readFile(path), before);
        EXPECT_EQ(store->getString(QStringLiteral("k")), large);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("prefs.json")});

        test::runTask(store->setString(QStringLiteral("other"), QStringLiteral("v")));
        EXPECT_EQ(FilePreferenceStore::openFile(path)->getString(QStringLiteral("k")), large);
    }
}

// A write cut by a kill leaves its temporary copy beside the file; the next
// opening removes it and nothing else.
TEST(FilePreferenceStore, OpeningRemovesTheTemporaryCopiesOfCutWrites)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    writeFile(path, R"({"k":"v"})");
    const QStringList stale = {QStringLiteral("prefs.json.aB3xYz"), QStringLiteral("prefs.json.000000")};
    const QStringList kept = {QStringLiteral("prefs.json.illisible-20250101-000000"),
                              QStringLiteral("prefs.json.bak"), QStringLiteral("prefs.json.aB3xY-"),
                              QStringLiteral("other.json.aB3xYz"), QStringLiteral("prefs.json")};
    for (const QString& name : stale + kept) {
        if (name != QStringLiteral("prefs.json"))
            writeFile(dir.filePath(name), "{");
    }
    EXPECT_EQ(FilePreferenceStore::openFile(path)->getString(QStringLiteral("k")), QStringLiteral("v"));
    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    QStringList expected = kept;
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
}

TEST(FilePreferenceStore, KilledWriterNeverLeavesATornFile)
{
    const QString writer = QCoreApplication::applicationDirPath() + QStringLiteral("/preference_writer");
    for (int round = 0; round < 5; ++round) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.json"));
        QProcess process;
        process.start(writer, {path, QStringLiteral("100000")});
        ASSERT_TRUE(process.waitForStarted());
        // Let a burst of writes begin, then cut the process at a varying moment.
        test::waitUntil([&] { return QFile::exists(path); });
        QThread::msleep(20 + 17 * round);
        ::kill(pid_t(process.processId()), SIGKILL);
        process.waitForFinished();

        const QJsonDocument document = QJsonDocument::fromJson(readFile(path));
        ASSERT_TRUE(document.isObject()) << "round " << round;
        const QString value = document.object().value(QStringLiteral("kestralon:v1")).toString();
        const qsizetype colon = value.indexOf(QLatin1Char(':'));
        ASSERT_GT(colon, 0);
        bool isNumber = false;
        value.left(colon).toInt(&isNumber);
        EXPECT_TRUE(isNumber);
        EXPECT_EQ(value.size() - colon - 1, 200000);

        FilePreferenceStore::openFile(path);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("prefs.json")});
    }
}
