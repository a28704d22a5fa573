// Starts a program and prints, in milliseconds, the time from just before its
// launch to the moment it reports its first frame: the launch instant is
// handed to the program in STARTUP_LAUNCH_NS (CLOCK_MONOTONIC), and the program
// prints the time elapsed since then (first_frame.h). The exit is not counted.
// Usage: launch_timed <program> [args…]

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

extern char** environ;

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: launch_timed <program> [args…]\n");
        return 2;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long launch = now.tv_sec * 1'000'000'000LL + now.tv_nsec;
    setenv("STARTUP_LAUNCH_NS", std::to_string(launch).c_str(), 1);
    pid_t child = 0;
    if (posix_spawn(&child, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
        std::perror(argv[1]);
        return 2;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
