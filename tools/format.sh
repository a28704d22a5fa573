#!/usr/bin/env bash
# Formats every C++ source with the project's .clang-format.
#   tools/format.sh          rewrites the files in place
#   tools/format.sh --check  changes nothing; fails listing the files that differ
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  differing=()
  for f in "${files[@]}"; do
    clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || differing+=("$f")
  done
  if ((${#differing[@]})); then
    echo "format: these files differ from .clang-format (run tools/format.sh):" >&2
    printf '  %s\n' "${differing[@]}" >&2
    exit 1
  fi
else
  clang-format -i "${files[@]}"
fi
