#!/usr/bin/env bash
# Builds everything, starts the local cloud emulators, runs the whole test
# suite, then stops the emulators (also when the run is interrupted).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
bash tools/setup.sh
bash tools/format.sh --check
bash tools/build.sh
# One folder per run: runs side by side never share emulators.
mkdir -p build/emulators
export TALVORIN_EMULATOR_DIR="$(mktemp -d "$PWD/build/emulators/run.XXXXXX")"
trap 'bash "$root/tools/emulators/emulators.sh" stop; rm -rf "$TALVORIN_EMULATOR_DIR"' EXIT
bash tools/emulators/emulators.sh start
set -a
. "$TALVORIN_EMULATOR_DIR/env"
set +a
# The cloud tests never pass by skipping here: a missing or failed emulator
# stops the run, with its reason and the end of its log.
if grep -q '_MISSING=' "$TALVORIN_EMULATOR_DIR/env"; then
  echo "tests: the cloud tests need every local emulator, and some are not running:" >&2
  env | sed -n 's/^TALVORIN_[A-Z_]*_MISSING=/  - /p' >&2
  for log in "$TALVORIN_EMULATOR_DIR"/*.log; do
    [ -f "$log" ] || continue
    echo "--- last lines of $(basename "$log")" >&2
    tail -n 20 "$log" >&2
  done
  exit 1
fi
# The test binaries fail, rather than skip, a test whose emulator is missing.
export TALVORIN_REQUIRE_EMULATORS=1
cd build
ctest --output-on-failure -j "$(nproc)" --timeout 300
