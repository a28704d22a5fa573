#!/usr/bin/env bash
# Builds everything, gives every fuzz target a short pass (tools/fuzz.sh),
# starts the local cloud emulators, runs the whole test suite, then stops the
# emulators (also when the run is interrupted).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
bash tools/setup.sh
bash tools/format.sh --check
bash tools/build.sh
bash tools/fuzz.sh 15
# One folder per run: runs side by side never share emulators.
mkdir -p build/emulators
export TALVORIN_EMULATOR_DIR="$(mktemp -d "$PWD/build/emulators/run.XXXXXX")"
trap 'bash "$root/tools/emulators/emulators.sh" stop; rm -rf "$TALVORIN_EMULATOR_DIR"' EXIT
bash tools/emulators/emulators.sh start
set -a
. "$TALVORIN_EMULATOR_DIR/env"
set +a
cd build
ctest --output-on-failure -j "$(nproc)" --timeout 300
