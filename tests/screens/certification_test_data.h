#pragma once

#include "core/content/domain.h"
#include "data/models/app_state.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace test {

// Exercises of one theme for a corpus fixture, ids "<prefix>0"…; the first
// `mastered` are saved as mastered, the next `toReview` as to review.
struct ThemedExercises {
    QString theme;
    QString prefix;
    int total;
    int mastered = 0;
    int toReview = 0;
};

// The exercises asset of a corpus holding those exercises.
inline QByteArray exercisesJson(const QList<ThemedExercises>& themes)
{
    QStringList records;
    for (const ThemedExercises& t : themes)
        for (int i = 0; i < t.total; ++i)
            records
                << QStringLiteral(
                       R"({"id":"%1%2","theme":"%3","level":"decouverte","type":"qcm","prompt":"?","data":{}})")
                       .arg(t.prefix)
                       .arg(i)
                       .arg(t.theme);
    return (u'[' + records.join(u',') + u']').toUtf8();
}

// A user state whose mastery follows `themes`.
inline AppState masteryState(const QList<ThemedExercises>& themes)
{
    AppState state;
    for (const ThemedExercises& t : themes) {
        for (int i = 0; i < t.mastered + t.toReview; ++i) {
            const QString id = t.prefix + QString::number(i);
            state.mastery = state.mastery.withRecord(
                id, {id, i < t.mastered ? MasteryState::maitrisee : MasteryState::aRevoir, 0,
                     QStringLiteral("2026-01-01")});
        }
    }
    return state;
}

// The standard output of a command-line tool that must succeed.
inline QByteArray runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
    return process.readAllStandardOutput();
}

// The text of a PDF, as pdftotext reads it.
inline QString pdfText(const QByteArray& pdf)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("shared.pdf")));
    file.open(QIODevice::WriteOnly);
    file.write(pdf);
    file.close();
    return QString::fromUtf8(
        runTool(QStringLiteral("pdftotext"), {"-raw", "-enc", "UTF-8", file.fileName(), "-"}));
}

// What the QR code in a PNG image holds, as zbarimg decodes it.
inline QString decodedQr(const QString& pngPath)
{
    return QString::fromUtf8(
        runTool(QStringLiteral("zbarimg"), {"-q", "--raw", "-Sbinary", pngPath}).trimmed());
}

} // namespace test
