#!/usr/bin/env bash
# Idle memory at the home screen: TALVORIN started and left alone against a
# bare Qt window with one text label (the floor any Qt program pays), run one
# after the other. Reads resident and proportional memory (Rss, Pss) from
# /proc/<pid>/smaps_rollup once the program has settled, and counts the cloud
# and keychain libraries mapped. Prints medians and quartiles.
# Usage: bench/startup_memory.sh [--saved-state] [runs]   (after tools/build.sh)
#   --saved-state  starts over a saved state of 10,000 mastery records
# Runs under Xvfb when present (STARTUP_PLATFORM=offscreen to skip it);
# STARTUP_BIN names another folder of the programs (default build/bin);
# STARTUP_SETTLE is the wait in seconds before reading (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."
saved=0
if [ "${1:-}" = --saved-state ]; then saved=1; shift; fi
runs=${1:-7}
bin=${STARTUP_BIN:-build/bin}
settle=${STARTUP_SETTLE:-3}

. bench/startup/common.sh

cloud_libraries='libQt6Network|libqt6keychain|libkrb5|libgssapi|libk5crypto|libQCoro6Network|TalvorinCloud'
# "rss pss cloud-libraries" of a program once it has settled, in kB.
settled_memory() {
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep "$settle"
    local rss pss libs
    rss=$(awk '/^Rss:/ {print $2}' "/proc/$pid/smaps_rollup")
    pss=$(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup")
    libs=$({ grep -Eo "$cloud_libraries" "/proc/$pid/maps" || true; } | sort -u | wc -l)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$rss $pss $libs"
}

app_rss=() app_pss=() bare_rss=() bare_pss=() libs=0
for ((i = 0; i < runs; i++)); do
    read -r r p l < <(settled_memory "$bin/bare_label_window")
    bare_rss+=("$r") bare_pss+=("$p")
    read -r r p l < <(settled_memory "$bin/TALVORIN")
    app_rss+=("$r") app_pss+=("$p") libs=$l
done
mb() { awk '{printf "%.1f (quartiles %.1f-%.1f) MB", $1 / 1024, $2 / 1024, $3 / 1024}'; }
echo "platform: $platform; saved state: $([ $saved = 1 ] && echo '10,000 mastery records' || echo none); $runs runs each, read ${settle} s after launch"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "bare window with a label: Rss $(printf '%s\n' "${bare_rss[@]}" | quartiles | mb), Pss $(printf '%s\n' "${bare_pss[@]}" | quartiles | mb)"
echo "TALVORIN at home:         Rss $(printf '%s\n' "${app_rss[@]}" | quartiles | mb), Pss $(printf '%s\n' "${app_pss[@]}" | quartiles | mb)"
echo "cloud and keychain libraries mapped by TALVORIN: $libs"
