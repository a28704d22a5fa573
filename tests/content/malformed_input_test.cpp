#include "core/content/content_error.h"
#include "core/content/reference_document.h"
#include "data/content_loader/content_loader.h"
#include "support/screenshot.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Characters that the parser treats specially, so random mixes reach every branch.
const char16_t kAlphabet[] = u"|\\-:# \t\r\n\u00A0\u2028\uFEFFCOMPTEcompte601aÉ";

QString randomText(QRandomGenerator& random, int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += QChar(kAlphabet[random.bounded(int(std::size(kAlphabet) - 1))]);
    return text;
}

} // namespace

TEST(MalformedInput, ParserAcceptsAnyText)
{
    QRandomGenerator random(42);
    for (int i = 0; i < 3000; ++i) {
        const QString text = randomText(random, random.bounded(60));
        const auto blocks = ReferenceDocument::parse(text, QStringLiteral("601"));
        for (const ReferenceBlock& block : blocks) {
            if (const auto* table = std::get_if<ReferenceTable>(&block)) {
                for (const QStringList& row : table->rows)
                    ASSERT_EQ(row.size(), table->headers.size()) << text.toStdString();
            }
        }
        (void)ReferenceDocument::accountTitle(text, QStringLiteral("601"));
    }
    // Lone surrogates and control characters.
    const QString odd = QString(QChar(0xD800)) + "|  " + QChar(0xDC00) + "  |\n\0COMPTE 1 : \uFFFF";
    EXPECT_NO_FATAL_FAILURE(ReferenceDocument::parse(odd, QStringLiteral("1")));
}

TEST(MalformedInput, LoaderFailsCleanlyOnCorruptedAssets)
{
    const QDir valid(test::sourcePath(QStringLiteral("tests/content/fixtures/valid")));
    QRandomGenerator random(7);
    for (const QString& name : valid.entryList(QDir::Files)) {
        QFile original(valid.filePath(name));
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();
        for (int round = 0; round < 40; ++round) {
            QByteArray broken = bytes;
            switch (round % 4) {
            case 0:
                broken.truncate(random.bounded(broken.size()));
                break;
            case 1:
                broken[random.bounded(broken.size())] = char(random.bounded(256));
                break;
            case 2:
                broken.insert(random.bounded(broken.size()), "\xC3\x28");
                break; // invalid UTF-8
            default:
                broken.replace(random.bounded(broken.size()), 1, "null");
                break;
            }
            QTemporaryDir dir;
            for (const QString& other : valid.entryList(QDir::Files))
                QFile::copy(valid.filePath(other), dir.filePath(other));
            QFile::remove(dir.filePath(name));
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(broken);
            file.close();
            try {
                ContentLoader::loadFrom(dir.path());
            } catch (const ContentError& error) {
                EXPECT_FALSE(error.message().isEmpty());
            }
        }
    }
}
