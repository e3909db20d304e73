#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, then configures and builds one variant.
#   scripts/setup.sh [release|asan]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
variant="${1:-release}"

# The one list of system packages the project needs.
packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-declarative-dev qt6-declarative-private-dev qt6-svg-dev libqt6svg6
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-templates
  qml6-module-qtquick-controls qml6-module-qtquick-layouts qml6-module-qtquick-shapes
  qml6-module-qttest qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel
  qt6-translations-l10n
  libssl-dev libgtest-dev libgmock-dev libyaml-cpp-dev
  nodejs npm
  xvfb xauth imagemagick
  dbus-daemon
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
# A machine whose node comes from another Debian source already has npm inside nodejs.
if command -v npm >/dev/null 2>&1; then
  filtered=(); for p in "${missing[@]}"; do [ "$p" = npm ] || filtered+=("$p"); done; missing=("${filtered[@]}")
fi
if [ "${#missing[@]}" -gt 0 ]; then
  sudo_cmd=(); [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=180 update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=180 install -y --no-install-recommends "${missing[@]}"
fi

# Pinned open assets (brand font, icons), without running any package script.
if [ ! -f "$here/ThirdParty/node_modules/.package-lock.json" ] || \
   [ "$here/ThirdParty/package-lock.json" -nt "$here/ThirdParty/node_modules/.package-lock.json" ]; then
  (cd "$here/ThirdParty" && npm ci --ignore-scripts --no-audit --no-fund)
fi

build_dir="$here/build/$variant"
case "$variant" in
  release) cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  asan)    cmake_args=(-DCMAKE_BUILD_TYPE=Debug -DORUVEN_SANITIZE=ON) ;;
  *) echo "unknown variant: $variant" >&2; exit 2 ;;
esac
if [ -n "${CI:-}" ]; then cmake_args+=(-DORUVEN_WARNINGS_AS_ERRORS=ON); fi

cmake -S "$here" -B "$build_dir" -G Ninja "${cmake_args[@]}"
cmake --build "$build_dir" --parallel "$(nproc)"
