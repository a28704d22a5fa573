#include "core/search/folded_text_set.h"

#include "core/content/text_trim.h"
#include "core/content/utf8_text.h"
#include "core/platform/mapped_allocator.h"
#include "core/platform/parallel_jobs.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// How a text is restored, the first byte of its restoration.
enum Form : char {
    // The trimmed ends, then the changed characters: what folding left alone
    // is read from the folded text.
    patched = 0,
    // The original's UTF-8 bytes, for a text whose folding changed its length.
    verbatim = 1,
};

// Restorations are written in runs mapped apart, handed back whole once joined.
using Run = MappedVector<char>;

void appendVarint(Run& out, std::uint32_t value)
{
    for (; value >= 0x80; value >>= 7)
        out.push_back(char((value & 0x7F) | 0x80));
    out.push_back(char(value));
}

std::uint32_t readVarint(const char*& p)
{
    std::uint32_t value = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*p++);
        value |= std::uint32_t(byte & 0x7F) << shift;
        if (byte < 0x80)
            return value;
    }
}

void appendUnits(Run& out, QStringView units)
{
    appendVarint(out, std::uint32_t(units.size()));
    for (const QChar unit : units)
        appendVarint(out, unit.unicode());
}

QString readUnits(const char*& p)
{
    QString units(qsizetype(readVarint(p)), Qt::Uninitialized);
    for (QChar& unit : units)
        unit = QChar(char16_t(readVarint(p)));
    return units;
}

// Appends to `out` what restores `original` from `folded`, its folding. A
// changed character costs a byte for its distance from the previous one and
// one more for a Latin-1 character (two or three beyond).
void appendRestoration(Run& out, QStringView original, QStringView folded)
{
    const QStringView trimmed = text::trimmedView(original);
    if (trimmed.size() != folded.size()) {
        out.push_back(char(verbatim));
        const QByteArray utf8 = original.toUtf8();
        out.insert(out.end(), utf8.begin(), utf8.end());
        return;
    }
    out.push_back(char(patched));
    const qsizetype leading = trimmed.data() - original.data();
    appendUnits(out, original.first(leading));
    appendUnits(out, original.sliced(leading + trimmed.size()));
    const char16_t* const from = trimmed.utf16();
    const char16_t* const to = folded.utf16();
    const qsizetype size = trimmed.size();
    qsizetype restored = 0;
    for (qsizetype i = 0; i < size; ++i) {
        // Most characters fold to themselves: four at a time while they do.
        for (std::uint64_t a, b; i + 4 <= size; i += 4) {
            std::memcpy(&a, from + i, sizeof a);
            std::memcpy(&b, to + i, sizeof b);
            if (a != b)
                break;
        }
        if (i == size || from[i] == to[i])
            continue;
        const char16_t unit = from[i];
        const bool wide = unit > 0xFF;
        appendVarint(out, std::uint32_t(i - restored) << 1 | std::uint32_t(wide));
        if (wide)
            appendVarint(out, unit);
        else
            out.push_back(char(unit));
        restored = i + 1;
    }
}

} // namespace

FoldedTextSet::FoldedTextSet(FoldedColumn folded, QByteArray restorations,
                             std::vector<qsizetype> restorationStarts)
    : _folded(std::move(folded))
    , _restorations(std::move(restorations))
    , _restorationStarts(std::move(restorationStarts))
{
}

std::shared_ptr<const FoldedTextSet> FoldedTextSet::fold(const ColumnSource& originals)
{
    FoldedColumn folded = std::move(foldColumns({originals}).front());

    // Restored in runs of items over the cores, then joined.
    constexpr qsizetype itemsPerJob = 1024;
    const qsizetype count = originals.size;
    std::vector<Run> runs(std::size_t((count + itemsPerJob - 1) / itemsPerJob));
    std::vector<qsizetype> starts(std::size_t(count) + 1, 0);
    runJobsInParallel(runs.size(), [&](std::size_t run) {
        QString scratch;
        const qsizetype first = qsizetype(run) * itemsPerJob;
        for (qsizetype i = first; i < std::min(count, first + itemsPerJob); ++i) {
            appendRestoration(runs[run], originals.text(i, scratch), folded.text(i));
            starts[std::size_t(i) + 1] = qsizetype(runs[run].size()); // within the run, for now
        }
    });
    qsizetype total = 0;
    for (const Run& run : runs)
        total += qsizetype(run.size());
    QByteArray restorations;
    restorations.reserve(total);
    for (std::size_t run = 0; run < runs.size(); ++run) {
        const qsizetype base = restorations.size();
        const qsizetype first = qsizetype(run) * itemsPerJob;
        for (qsizetype i = first; i < std::min(count, first + itemsPerJob); ++i)
            starts[std::size_t(i) + 1] += base;
        restorations.append(runs[run].data(), qsizetype(runs[run].size()));
        runs[run] = Run();
    }
    return std::shared_ptr<const FoldedTextSet>(
        new FoldedTextSet(std::move(folded), std::move(restorations), std::move(starts)));
}

QString FoldedTextSet::original(qsizetype index) const
{
    const char* p = _restorations.constData() + _restorationStarts[std::size_t(index)];
    const char* const end = _restorations.constData() + _restorationStarts[std::size_t(index) + 1];
    if (*p++ == verbatim)
        return Utf8Text::decode(std::string_view(p, std::size_t(end - p)));
    const QString folded = _folded.text(index);
    const QString leading = readUnits(p);
    const QString trailing = readUnits(p);
    QString text(leading.size() + folded.size() + trailing.size(), Qt::Uninitialized);
    char16_t* const out = reinterpret_cast<char16_t*>(text.data());
    std::memcpy(out, leading.utf16(), std::size_t(leading.size()) * sizeof(char16_t));
    char16_t* const body = out + leading.size();
    std::memcpy(body, folded.utf16(), std::size_t(folded.size()) * sizeof(char16_t));
    std::memcpy(body + folded.size(), trailing.utf16(), std::size_t(trailing.size()) * sizeof(char16_t));
    for (qsizetype at = 0; p < end;) {
        const std::uint32_t step = readVarint(p);
        at += qsizetype(step >> 1);
        body[at++] = step & 1 ? char16_t(readVarint(p)) : char16_t(static_cast<unsigned char>(*p++));
    }
    return text;
}
