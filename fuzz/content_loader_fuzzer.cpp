/*
 * Fuzzes ContentLoader::loadFrom by corrupting one asset at a time in a copy of a small valid
 * corpus. A static Corpus copies the seven assets from the base folder into a temporary folder on
 * the first input. Each input's first byte picks the asset that the rest of the input replaces.
 * The folder is then loaded, with ContentError accepted, and the original bytes are written back
 * so the next input starts from the valid corpus. Any failure to prepare or write files aborts the
 * run.
 */
#include "core/content/content_error.h"
#include "data/content_loader/content_loader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::array assets{
    "content_items.jsonl",  "exercises_starter.json", "financial_statements_starter.json",
    "practice_items.jsonl", "sections.jsonl",         "test_items.jsonl",
    "text_items.jsonl"};

void write(const QString& path, QByteArrayView bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), bytes.size()) != bytes.size())
        std::abort();
}

// A small valid corpus in a folder of its own, of which each run replaces one asset.
struct Corpus {
    QTemporaryDir folder;
    std::array<QByteArray, assets.size()> originals;

    Corpus()
    {
        const QDir base(QStringLiteral(TALVORIN_FUZZ_CORPUS_BASE));
        for (std::size_t i = 0; i < assets.size(); ++i) {
            QFile file(base.filePath(QString::fromLatin1(assets[i])));
            if (!folder.isValid() || !file.open(QIODevice::ReadOnly))
                std::abort();
            originals[i] = file.readAll();
            write(path(i), originals[i]);
        }
    }

    QString path(std::size_t asset) const { return folder.filePath(QString::fromLatin1(assets[asset])); }
};

} // namespace

// Input: one byte that picks the asset, then that asset's new content.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Corpus corpus;
    if (size == 0)
        return 0;
    // For example, a first byte of 9 picks 9 % 7 = 2, financial_statements_starter.json.
    const std::size_t asset = data[0] % assets.size();
    write(corpus.path(asset), QByteArrayView(data + 1, qsizetype(size - 1)));
    try {
        ContentLoader::loadFrom(corpus.folder.path());
    } catch (const ContentError&) {
    }
    // Restoring the original keeps each run's corruption to a single asset.
    write(corpus.path(asset), corpus.originals[asset]);
    return 0;
}
