#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

// Calls `work` once for each job of [0, jobCount) over the cores, the calling
// thread included, each thread taking the next job as it frees up; returns
// when all are done.
inline void runJobsInParallel(std::size_t jobCount, const std::function<void(std::size_t)>& work)
{
    std::atomic<std::size_t> next = 0;
    const auto takeJobs = [&] {
        for (std::size_t job = next++; job < jobCount; job = next++)
            work(job);
    };
    const std::size_t threadCount =
        std::min<std::size_t>(jobCount, std::max(1U, std::thread::hardware_concurrency()));
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threadCount; ++t)
        helpers.emplace_back(takeJobs);
    takeJobs();
    for (auto& helper : helpers)
        helper.join();
}
