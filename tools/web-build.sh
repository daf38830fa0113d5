#!/usr/bin/env bash
# Builds the browser version (Debian's emscripten) into one static folder and prints its path.
# Usage: tools/web-build.sh [BUILD_DIR [ICON_DIR]]   (default build/web; the folder is
# BUILD_DIR/site). The page's icons are the native build's drawing: ICON_DIR is a native
# build's <build>/icons; without it, the icons are drawn by a native build of their own in
# BUILD_DIR/native-icons.
# It installs nothing (it also runs as a test): a missing tool is named in one line, and
# tools/install-deps.sh installs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/web}
icons=${2:-}

# Fails with one line naming a missing tool (a command, or a path) and its Debian package.
need() {
  local tool=$1 package=$2
  if [[ $tool == /* ]]; then
    [[ -e $tool ]] && return 0
  else
    command -v "$tool" >/dev/null && return 0
  fi
  echo "web-build.sh: $tool not found (Debian package $package); bash tools/install-deps.sh installs it" >&2
  exit 1
}
need cmake cmake
need ninja ninja-build
need emcmake emscripten
need node nodejs
need /usr/share/nodejs/acorn node-acorn
[[ -n "$icons" ]] || need c++ g++
if [[ -z "$icons" ]]; then
  native=$build/native-icons
  if [[ ! -f "$native/CMakeCache.txt" ]]; then
    cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORTANIX_TESTS=OFF \
      -DVORTANIX_BENCH=OFF -DVORTANIX_WINDOW=OFF >/dev/null
  fi
  cmake --build "$native" --target vortanix_icon >&2
  icons=$native/icons
fi
icons=$(realpath "$icons")
# Debian's emscripten runs its JS optimiser on Debian's node modules (node-acorn).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVORTANIX_ICON_DIR="$icons" >/dev/null
else
  cmake -S . -B "$build" -DVORTANIX_ICON_DIR="$icons" >/dev/null
fi
cmake --build "$build" >&2
echo "$build/site"
