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
# The cloud tests never pass by skipping here: a missing or failed emulator
# stops the run, with the end of its log and its reason.
show_log() {
  [ -s "$1" ] || return 0
  echo "--- last lines of $(basename "$1")" >&2
  tail -n 20 "$1" >&2
}
if [ -n "${TALVORIN_FIRESTORE_EMULATOR_MISSING:-}${TALVORIN_FIREBASE_EMULATORS_MISSING:-}" ]; then
  [ -z "${TALVORIN_FIRESTORE_EMULATOR_MISSING:-}" ] || show_log "$TALVORIN_EMULATOR_DIR/firestore.log"
  [ -z "${TALVORIN_FIREBASE_EMULATORS_MISSING:-}" ] || show_log "$TALVORIN_EMULATOR_DIR/firebase.log"
  echo "tests: stopped; the cloud tests need every local emulator, and these are not running:" >&2
  env | sed -n 's/^TALVORIN_[A-Z_]*_MISSING=/  - /p' >&2
  exit 1
fi
# The test binaries fail, rather than skip, a test whose emulator is missing.
export TALVORIN_REQUIRE_EMULATORS=1
cd build
ctest --output-on-failure -j "$(nproc)" --timeout 300
cd "$root"
bash tools/sanitize.sh
