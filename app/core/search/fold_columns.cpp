#include "core/search/fold_columns.h"

#include "core/content/text_trim.h"
#include "core/search/normalize_text.h"
#include "core/search/parallel_jobs.h"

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

std::vector<Job> jobsOver(const std::vector<ColumnSource>& sources)
{
    std::vector<Job> jobs;
    for (std::size_t column = 0; column < sources.size(); ++column) {
        for (qsizetype begin = 0; begin < sources[column].size; begin += itemsPerJob)
            jobs.push_back({column, begin, std::min(begin + itemsPerJob, sources[column].size)});
    }
    return jobs;
}

// The general path, for a column holding a capital that lowers to two characters.
FoldedColumn foldOneByOne(const ColumnSource& source)
{
    QString joined;
    std::vector<qsizetype> starts{0};
    for (qsizetype i = 0; i < source.size; ++i) {
        joined += normalizeText(source.text(i).toString());
        starts.push_back(joined.size());
    }
    return FoldedColumn(std::move(joined), std::move(starts));
}

} // namespace

std::vector<FoldedColumn> foldColumns(const std::vector<ColumnSource>& sources)
{
    const std::vector<Job> jobs = jobsOver(sources);
    // A folded text is as long as the trimmed one, but for a few characters
    // (seen below): the trimmed lengths place every item in its buffer.
    std::vector<std::vector<qsizetype>> starts(sources.size());
    for (std::size_t column = 0; column < sources.size(); ++column)
        starts[column].resize(std::size_t(sources[column].size) + 1);
    runJobsInParallel(jobs.size(), [&](std::size_t j) {
        const Job& job = jobs[j];
        for (qsizetype i = job.begin; i < job.end; ++i)
            starts[job.column][std::size_t(i) + 1] = text::trimmedView(sources[job.column].text(i)).size();
    });
    std::vector<QString> joined(sources.size());
    std::vector<char16_t*> buffers(sources.size());
    for (std::size_t column = 0; column < sources.size(); ++column) {
        std::partial_sum(starts[column].begin(), starts[column].end(), starts[column].begin());
        joined[column] = QString(starts[column].back(), Qt::Uninitialized);
        buffers[column] = reinterpret_cast<char16_t*>(joined[column].data());
    }

    std::vector<std::atomic<bool>> lengthChanged(sources.size());
    runJobsInParallel(jobs.size(), [&](std::size_t j) {
        const Job& job = jobs[j];
        for (qsizetype i = job.begin; i < job.end; ++i) {
            const QStringView trimmed = text::trimmedView(sources[job.column].text(i));
            char16_t* out = buffers[job.column] + starts[job.column][std::size_t(i)];
            if (foldTrimmedInto(trimmed, out))
                continue;
            const QString folded = normalizeText(trimmed.toString());
            if (folded.size() == trimmed.size())
                std::memcpy(out, folded.utf16(), std::size_t(folded.size()) * sizeof(char16_t));
            else
                lengthChanged[job.column] = true;
        }
    });

    std::vector<FoldedColumn> columns;
    columns.reserve(sources.size());
    for (std::size_t column = 0; column < sources.size(); ++column) {
        if (lengthChanged[column])
            columns.push_back(foldOneByOne(sources[column]));
        else
            columns.emplace_back(std::move(joined[column]), std::move(starts[column]));
    }
    return columns;
}
