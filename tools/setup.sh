#!/usr/bin/env bash
# Installs everything the build, the tests and a local run need on Debian 12.
# Idempotent: re-running it only checks that each piece is present.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-httpserver-dev qt6-websockets-dev
  libqt6svg6 qt6-qpa-plugins libgl-dev
  qcoro-qt6-dev nlohmann-json3-dev libsimdjson-dev libqrencode-dev qtkeychain-qt6-dev libfontconfig-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-core fonts-urw-base35 qt6-translations-l10n
  xvfb xauth zbar-tools poppler-utils
  dbus-daemon gnome-keyring clang libclang-rt-dev python3
)
# A machine that already has Node.js and npm (from any source) keeps them.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Material Symbols icons: the build copies the ones it uses into a Qt resource.
if [ ! -d third_party/node_modules/@material-symbols/svg-400 ]; then
  mkdir -p third_party
  (cd third_party && npm install --no-audit --no-fund --silent --prefix . @material-symbols/svg-400@0.x >/dev/null)
fi

# Local cloud emulators for the tests and a local run (tools/emulators): the
# firebase-tools emulators and the test back-end's functions, at the versions
# of the committed lock files.
for dir in tools/emulators tools/emulators/functions; do
  if [ ! -d "$dir/node_modules" ]; then
    (cd "$dir" && npm ci --no-audit --no-fund --silent >/dev/null)
  fi
done
