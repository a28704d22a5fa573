#!/usr/bin/env bash
# Launch to first frame: TALVORIN's home screen drawn with the corpus loaded,
# against a bare Qt window of the same size. Both programs end at that frame
# (no teardown) and run interleaved; prints medians, quartiles and the ratio.
# Usage: bench/startup.sh [--saved-state] [runs]   (after tools/build.sh)
#   --saved-state  starts over a saved state of 10,000 mastery records
# Runs under Xvfb when present (STARTUP_PLATFORM=offscreen to skip it);
# STARTUP_BIN names another folder of the programs (default build/bin).
set -euo pipefail
cd "$(dirname "$0")/.."
saved=0
if [ "${1:-}" = --saved-state ]; then saved=1; shift; fi
runs=${1:-41}
bin=${STARTUP_BIN:-build/bin}

. bench/startup/common.sh

time_ms() {
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    echo "$(((t1 - t0) / 10000))e-2"
}

# Warm the file cache once.
time_ms "$bin/bare_first_frame" >/dev/null
time_ms "$bin/talvorin_first_frame" >/dev/null
bare=() app=() ratio=()
for ((i = 0; i < runs; i++)); do
    b=$(time_ms "$bin/bare_first_frame")
    a=$(time_ms "$bin/talvorin_first_frame")
    bare+=("$b") app+=("$a")
    ratio+=("$(awk -v a="$a" -v b="$b" 'BEGIN {printf "%.4f", a / b}')")
done
read -r bm b1 b3 < <(printf '%s\n' "${bare[@]}" | quartiles)
read -r am a1 a3 < <(printf '%s\n' "${app[@]}" | quartiles)
read -r rm r1 r3 < <(printf '%s\n' "${ratio[@]}" | quartiles)
echo "platform: $platform; saved state: $([ $saved = 1 ] && echo '10,000 mastery records' || echo none); $runs runs each, interleaved"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "bare Qt window: ${bm} ms (quartiles ${b1}-${b3})"
echo "TALVORIN home:  ${am} ms (quartiles ${a1}-${a3})"
awk -v a="$am" -v b="$bm" -v m="$rm" -v l="$r1" -v h="$r3" -v s="$saved" 'BEGIN {
    printf "ratio of medians: %.2f; per-pair ratio: median %.2f, quartiles %.2f-%.2f (target <= %s)\n",
        a / b, m, l, h, s ? "1.5" : "1.3" }'
