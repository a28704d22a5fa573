#!/usr/bin/env bash
# The program from start to quit, with App loaded from its folder, under
# AddressSanitizer and UndefinedBehaviorSanitizer: the start-up tests open the
# real window, let App fill it and close it, which deletes the pages, then the
# providers, then the plug-in registry. Builds into build-asan/ only what that
# run needs. tools/test.sh runs it after the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -G Ninja -DTALVORIN_SANITIZE=ON -DTALVORIN_BUILD_BENCHMARKS=OFF "$@" >/dev/null
cmake --build build-asan --target startup_tests
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build-asan/bin/startup_tests
