#!/usr/bin/env bash
# Installs what is missing, builds the browser version and the hall of fame server, and serves
# both on http://localhost:PORT/ (default 8080), with the runs in SQLite
# ($XDG_DATA_HOME/vortanix/hall.sqlite, or ~/.local/share/vortanix/hall.sqlite).
# Usage: tools/hall-serve.sh [PORT] [-- HALL_OPTION...]   (for instance -- --database postgresql://...)
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
if [[ $# -gt 0 && $1 != -- ]]; then
  port=$1
  shift
fi
[[ ${1:-} == -- ]] && shift
bash tools/install-deps.sh >&2
site=$(bash tools/web-build.sh)
build=build/hall
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORTANIX_TESTS=OFF \
    -DVORTANIX_BENCH=OFF -DVORTANIX_WINDOW=OFF -DVORTANIX_HALL=ON >/dev/null
fi
cmake --build "$build" --target vortanix-hall >&2
echo "Vortanix hall of fame: open http://localhost:$port/ (Ctrl+C stops the server)"
exec "$build/vortanix-hall" --listen "127.0.0.1:$port" --site "$site" "$@"
