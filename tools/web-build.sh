#!/usr/bin/env bash
# Builds the browser version (Debian's emscripten) into one static folder and prints its path.
# Usage: tools/web-build.sh [BUILD_DIR]   (default build/web; the folder is BUILD_DIR/site)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
build=${1:-build/web}
# Debian's emscripten runs its JS optimiser on Debian's node modules (node-acorn).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" >&2
echo "$build/site"
