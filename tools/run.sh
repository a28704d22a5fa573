#!/usr/bin/env bash
# Builds and starts TALVORIN.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
    echo "Aucun écran n’est disponible : lancez TALVORIN sous un serveur X virtuel, par exemple « xvfb-run -a tools/run.sh »." >&2
    exit 1
fi
exec build/bin/TALVORIN "$@"
