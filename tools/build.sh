#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G Ninja "$@" >/dev/null
# Qt's autogen step only re-runs on its own timestamps: make it look again, so
# sources added since the last build get their meta-object code (it is incremental).
find build -path '*_autogen/timestamp' -delete
cmake --build build
