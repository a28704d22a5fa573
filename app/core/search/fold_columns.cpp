#include "core/search/fold_columns.h"

#include "core/content/text_trim.h"
#include "core/platform/parallel_jobs.h"
#include "core/search/normalize_text.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <numeric>

namespace {

// Small enough for the threads to end together, large enough to cost little to hand out.
constexpr qsizetype itemsPerJob = 2048;

struct Job {
    std::size_t column;
    qsizetype begin;
    qsizetype end;
};

std::vector<Job> jobsOver(const std::vector<ColumnSource>& sources, const std::vector<bool>& columns)
{
    std::vector<Job> jobs;
    for (std::size_t column = 0; column < sources.size(); ++column) {
        if (!columns[column])
            continue;
        for (qsizetype begin = 0; begin < sources[column].size; begin += itemsPerJob)
            jobs.push_back({column, begin, std::min(begin + itemsPerJob, sources[column].size)});
    }
    return jobs;
}

// What stops a column from being written as planned.
struct Misfits {
    // A folded character beyond Latin-1, for a column written in Latin-1.
    std::vector<std::atomic<bool>> wide;
    // A capital lowering to two characters: the item is longer folded.
    std::vector<std::atomic<bool>> longer;

    explicit Misfits(std::size_t columns)
        : wide(columns)
        , longer(columns)
    {
    }
    bool any(std::size_t column) const { return wide[column] || longer[column]; }
};

// Folds one item into `out` (UTF-16 or Latin-1), or says why it cannot.
template <typename Unit> void foldItem(QStringView trimmed, Unit* out, std::size_t column, Misfits& misfits)
{
    if (foldTrimmedInto(trimmed, out))
        return;
    const QString folded = normalizeText(trimmed.toString());
    if (folded.size() != trimmed.size()) {
        misfits.longer[column] = true;
        return;
    }
    if constexpr (sizeof(Unit) == 1) {
        for (qsizetype i = 0; i < folded.size(); ++i) {
            if (folded[i].unicode() > 0xFF) {
                misfits.wide[column] = true;
                return;
            }
            out[i] = char(folded[i].unicode());
        }
    } else {
        std::memcpy(out, folded.utf16(), std::size_t(folded.size()) * sizeof(char16_t));
    }
}

// Folds the items of `jobs`, each straight into its place in its column's
// buffer; a column found not to fit is left for another pass.
template <typename Unit>
void foldInParallel(const std::vector<Job>& jobs, const std::vector<ColumnSource>& sources,
                    const std::vector<std::vector<qsizetype>>& starts, const std::vector<Unit*>& buffers,
                    Misfits& misfits)
{
    runJobsInParallel(jobs.size(), [&](std::size_t j) {
        const Job& job = jobs[j];
        QString scratch;
        for (qsizetype i = job.begin; i < job.end && !misfits.any(job.column); ++i) {
            foldItem(text::trimmedView(sources[job.column].text(i, scratch)),
                     buffers[job.column] + starts[job.column][std::size_t(i)], job.column, misfits);
        }
    });
}

// The general path, for a column holding a capital that lowers to two characters.
FoldedColumn foldOneByOne(const ColumnSource& source)
{
    QString joined;
    std::vector<qsizetype> starts{0};
    QString scratch;
    for (qsizetype i = 0; i < source.size; ++i) {
        joined += normalizeText(source.text(i, scratch).toString());
        starts.push_back(joined.size());
    }
    return FoldedColumn(std::move(joined), std::move(starts));
}

} // namespace

std::vector<FoldedColumn> foldColumns(const std::vector<ColumnSource>& sources)
{
    const std::size_t count = sources.size();
    const std::vector<Job> jobs = jobsOver(sources, std::vector<bool>(count, true));
    // A folded text is as long as the trimmed one, but for a few characters
    // (seen below): the trimmed lengths place every item in its buffer.
    std::vector<std::vector<qsizetype>> starts(count);
    for (std::size_t column = 0; column < count; ++column)
        starts[column].resize(std::size_t(sources[column].size) + 1);
    runJobsInParallel(jobs.size(), [&](std::size_t j) {
        const Job& job = jobs[j];
        QString scratch;
        for (qsizetype i = job.begin; i < job.end; ++i)
            starts[job.column][std::size_t(i) + 1] =
                text::trimmedView(sources[job.column].text(i, scratch)).size();
    });
    for (std::size_t column = 0; column < count; ++column)
        std::partial_sum(starts[column].begin(), starts[column].end(), starts[column].begin());

    // Latin-1 first, the usual case: half the bytes to write and to keep.
    std::vector<QByteArray> latin1(count);
    std::vector<char*> latin1Buffers(count);
    for (std::size_t column = 0; column < count; ++column) {
        latin1[column] = QByteArray(starts[column].back(), Qt::Uninitialized);
        latin1Buffers[column] = latin1[column].data();
    }
    Misfits misfits(count);
    foldInParallel(jobs, sources, starts, latin1Buffers, misfits);

    std::vector<bool> wide(count);
    std::vector<QString> utf16(count);
    std::vector<char16_t*> utf16Buffers(count);
    for (std::size_t column = 0; column < count; ++column) {
        wide[column] = misfits.wide[column] && !misfits.longer[column];
        if (wide[column]) {
            latin1[column] = QByteArray();
            misfits.wide[column] = false;
            utf16[column] = QString(starts[column].back(), Qt::Uninitialized);
            utf16Buffers[column] = reinterpret_cast<char16_t*>(utf16[column].data());
        }
    }
    foldInParallel(jobsOver(sources, wide), sources, starts, utf16Buffers, misfits);

    std::vector<FoldedColumn> columns;
    columns.reserve(count);
    for (std::size_t column = 0; column < count; ++column) {
        if (misfits.longer[column])
            columns.push_back(foldOneByOne(sources[column]));
        else if (wide[column])
            columns.emplace_back(std::move(utf16[column]), std::move(starts[column]));
        else
            columns.emplace_back(std::move(latin1[column]), std::move(starts[column]));
    }
    return columns;
}
