# Shared by bench/startup.sh and bench/startup_memory.sh (sourced, after
# `saved` and `bin` are set): the display, a fresh data folder with the saved
# state if asked, and the quartiles of a list of numbers.
if [ "${STARTUP_PLATFORM:-}" != offscreen ] && [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" $([ "$saved" = 1 ] && echo --saved-state) "$@"
fi
[ -n "${DISPLAY:-}" ] && platform="X (${DISPLAY})" || { export QT_QPA_PLATFORM=offscreen; platform=offscreen; }

export XDG_DATA_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_DATA_HOME"' EXIT
[ "$saved" = 1 ] && "$bin/saved_state_fixture"

# median, first and third quartiles of the numbers on stdin
quartiles() { sort -g | awk '{a[NR]=$1} function q(p,  i) {i=1+p*(NR-1); return a[int(i)]+(i-int(i))*(a[int(i)+1]-a[int(i)])}
    END {printf "%.3f %.3f %.3f\n", q(0.5), q(0.25), q(0.75)}'; }
