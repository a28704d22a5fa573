#pragma once

#include <cstdio>

// The process's resident memory, in megabytes (Linux; 0 elsewhere).
inline double residentMegabytes()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * 4096.0 / (1024.0 * 1024.0);
}

// The process's peak resident memory since the start or the last
// resetPeakResident(), in megabytes (Linux; 0 elsewhere).
inline double peakResidentMegabytes()
{
    double peak = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        long kilobytes = 0;
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1)
                peak = double(kilobytes) / 1024.0;
        std::fclose(status);
    }
    return peak;
}

// Starts peakResidentMegabytes() again from the present resident memory.
inline void resetPeakResident()
{
    if (FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", clear);
        std::fclose(clear);
    }
}
