#!/usr/bin/env bash
# Launch to first frame: TALVORIN's home screen drawn with the corpus loaded,
# without and with a saved state of 10,000 mastery records, against a bare Qt
# window of the same size. Each program ends at that frame (no teardown) and
# reports the time from its launch on the monotonic clock (launch_timed). Each
# round runs the three in a shuffled order with a pause before every launch,
# so that no launch pays for the previous program's exit. Prints medians and
# quartiles of the times and of the ratios to the bare window of the same round.
# Usage: bench/startup.sh [rounds]   (after tools/build.sh)
# Runs under Xvfb when present (STARTUP_PLATFORM=offscreen to skip it);
# STARTUP_BIN names another folder of the programs (default build/bin);
# STARTUP_PAUSE is the pause before each launch in seconds (default 0.3).
set -euo pipefail
cd "$(dirname "$0")/.."
saved=0
runs=${1:-41}
bin=${STARTUP_BIN:-build/bin}
pause=${STARTUP_PAUSE:-0.3}

. bench/startup/common.sh
empty_home=$XDG_DATA_HOME
saved_home=$(mktemp -d)
trap 'rm -rf "$empty_home" "$saved_home"' EXIT
XDG_DATA_HOME=$saved_home "$bin/saved_state_fixture"

# Milliseconds from launch to the first frame of one program.
first_frame() {
    sleep "$pause"
    case $1 in
    bare) "$bin/launch_timed" "$bin/bare_first_frame" 2>/dev/null ;;
    app) XDG_DATA_HOME=$empty_home "$bin/launch_timed" "$bin/talvorin_first_frame" 2>/dev/null ;;
    saved) XDG_DATA_HOME=$saved_home "$bin/launch_timed" "$bin/talvorin_first_frame" 2>/dev/null ;;
    esac
}

# Warm the file cache once.
for kind in bare app saved; do first_frame $kind >/dev/null; done
declare -A time
bare=() app=() saved_times=() app_ratio=() saved_ratio=()
for ((i = 0; i < runs; i++)); do
    for kind in $(shuf -e bare app saved); do time[$kind]=$(first_frame "$kind"); done
    bare+=("${time[bare]}") app+=("${time[app]}") saved_times+=("${time[saved]}")
    app_ratio+=("$(awk -v a="${time[app]}" -v b="${time[bare]}" 'BEGIN {printf "%.4f", a / b}')")
    saved_ratio+=("$(awk -v a="${time[saved]}" -v b="${time[bare]}" 'BEGIN {printf "%.4f", a / b}')")
done

# "median (quartiles q1-q3)" of the numbers given
summary() { printf '%s\n' "$@" | quartiles | awk '{printf "%.1f (quartiles %.1f-%.1f)", $1, $2, $3}'; }
ratios() {
    local -n times=$1 per_round=$2
    read -r m _ < <(printf '%s\n' "${times[@]}" | quartiles)
    read -r bm _ < <(printf '%s\n' "${bare[@]}" | quartiles)
    read -r rm r1 r3 < <(printf '%s\n' "${per_round[@]}" | quartiles)
    awk -v a="$m" -v b="$bm" -v m="$rm" -v l="$r1" -v h="$r3" -v goal="$3" 'BEGIN {
        printf "ratio of medians %.2f; per round: median %.2f, quartiles %.2f-%.2f (goal <= %s)\n", a / b, m, l, h, goal }'
}
echo "platform: $platform; $runs rounds of the three programs in shuffled order, ${pause} s pause before each launch"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "bare Qt window:               $(summary "${bare[@]}") ms"
echo "TALVORIN home:                $(summary "${app[@]}") ms; $(ratios app app_ratio 1.3)"
echo "TALVORIN home, saved state:   $(summary "${saved_times[@]}") ms; $(ratios saved_times saved_ratio 1.5)"
