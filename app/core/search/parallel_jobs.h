#pragma once

#include <cstddef>
#include <functional>

// Calls `work` once for each job of [0, jobCount) over the cores, each thread
// taking the next job as it frees up; returns when all are done.
void runJobsInParallel(std::size_t jobCount, const std::function<void(std::size_t)>& work);
