#!/usr/bin/env bash
# Writes screenshots of every page the page checks open, for people to look
# at: each page in each state, window size and text size they check, in the
# light, dark and sepia looks, to build/screenshots/<page>_<size>_<text>_<look>.png.
# The test suite runs the same checks without writing anything.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/build.ninja ] || bash tools/build.sh
cmake --build build --target screens_tests account_screens_tests
export QT_QPA_PLATFORM=offscreen TALVORIN_SCREENSHOTS=1
build/bin/screens_tests --gtest_brief=1 --gtest_filter='*PageFit.*:GuidedReadingFit.*:ReaderPageChecks.*'
build/bin/account_screens_tests --gtest_brief=1 --gtest_filter='AccountPageFit.*'
echo "screenshots: $(ls build/screenshots | wc -l) images in build/screenshots/"
