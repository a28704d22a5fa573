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

// What a parse gives for any text: no empty block (table cells aside), and
// every row of a table as wide as its headers.
void expectWellFormed(const QList<ReferenceBlock>& blocks, const QString& text)
{
    for (const ReferenceBlock& block : blocks) {
        std::visit(
            [&](const auto& b) {
                using Block = std::decay_t<decltype(b)>;
                if constexpr (std::is_same_v<Block, ReferenceTable>) {
                    for (const QStringList& row : b.rows)
                        ASSERT_EQ(row.size(), b.headers.size()) << text.toStdString();
                } else {
                    ASSERT_FALSE(b.text.isEmpty()) << text.toStdString();
                }
            },
            block);
    }
}

// Whether cutting `bytes` at `at` leaves an asset that is no longer valid:
// some record lost its end. A JSON array asset holds one record; a JSON Lines
// asset is still valid when the cut falls between records or in the blank
// space after one.
bool cutBreaksARecord(const QByteArray& bytes, qsizetype at, bool jsonLines)
{
    const auto blank = [](const QByteArray& part) { return QString::fromUtf8(part).trimmed().isEmpty(); };
    if (!jsonLines)
        return !blank(bytes.mid(at));
    const qsizetype lineStart = bytes.lastIndexOf('\n', at - 1) + 1;
    const qsizetype lineEnd = bytes.indexOf('\n', at);
    const QByteArray kept = bytes.mid(lineStart, at - lineStart);
    const QByteArray cut = bytes.mid(at, (lineEnd < 0 ? bytes.size() : lineEnd) - at);
    return !blank(kept) && !blank(cut);
}

} // namespace

TEST(MalformedInput, ParserAcceptsAnyText)
{
    QRandomGenerator random(42);
    for (int i = 0; i < 3000; ++i) {
        const QString text = randomText(random, random.bounded(60));
        expectWellFormed(ReferenceDocument::parse(text, QStringLiteral("601")), text);
        (void)ReferenceDocument::accountTitle(text, QStringLiteral("601"));
    }
    // Lone surrogates and control characters are ordinary text: neither line
    // is a frame or an account line, so both make one paragraph, unchanged.
    const QString odd =
        QString(QChar(0xD800)) + "|  " + QChar(0xDC00) + "  |\n" + QChar(0) + "COMPTE 1 : \uFFFF";
    const auto blocks = ReferenceDocument::parse(odd, QStringLiteral("1"));
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks[0], ReferenceBlock(ReferenceParagraph{odd}));
}

// Random damage to one asset never crashes the load. A cut that takes the end
// off a record must fail it; other damage may or may not, but a failure always
// names the damaged asset.
TEST(MalformedInput, DamagedAssetsFailCleanlyAndNameTheAsset)
{
    const QDir valid(test::sourcePath(QStringLiteral("tests/content/fixtures/valid")));
    QRandomGenerator random(7);
    for (const QString& name : valid.entryList(QDir::Files)) {
        QFile original(valid.filePath(name));
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();
        for (int round = 0; round < 40; ++round) {
            QByteArray broken = bytes;
            bool mustFail = false;
            switch (round % 4) {
            case 0: {
                const qsizetype at = random.bounded(broken.size());
                broken.truncate(at);
                mustFail = cutBreaksARecord(bytes, at, name.endsWith(QLatin1String(".jsonl")));
                break;
            }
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
            SCOPED_TRACE(name.toStdString() + ": " + broken.left(300).toStdString());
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
                EXPECT_FALSE(mustFail) << "a record cut short was accepted";
            } catch (const ContentError& error) {
                EXPECT_TRUE(error.message().startsWith(name)) << error.message().toStdString();
            }
        }
    }
}
