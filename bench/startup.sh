#!/usr/bin/env bash
# Time from launch to first frame, TALVORIN against a bare Qt window, over
# several runs each (interleaved). Prints both medians and their ratio.
# Usage: bench/startup.sh [runs]   (after tools/build.sh; uses the offscreen
# platform unless DISPLAY is set)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
bin=build/bin
[ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen
export XDG_DATA_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_DATA_HOME"' EXIT

time_ms() { local t0 t1; t0=$(date +%s%N); "$@" >/dev/null 2>&1; t1=$(date +%s%N); echo $(( (t1 - t0) / 1000000 )); }
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

# Warm the file cache once.
time_ms "$bin/bare_first_frame" >/dev/null; time_ms "$bin/talvorin_first_frame" >/dev/null
bare=(); app=()
for ((i = 0; i < runs; i++)); do
    bare+=("$(time_ms "$bin/bare_first_frame")")
    app+=("$(time_ms "$bin/talvorin_first_frame")")
done
b=$(printf '%s\n' "${bare[@]}" | median)
a=$(printf '%s\n' "${app[@]}" | median)
echo "bare Qt window: ${b} ms (median of $runs)"
echo "TALVORIN:       ${a} ms (median of $runs)"
awk -v a="$a" -v b="$b" 'BEGIN {printf "ratio:          %.2f (target <= 1.3)\n", a / b}'
