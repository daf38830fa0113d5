#!/usr/bin/env bash
# Installs what the game needs that is missing (not the tests' packages: tools/test.sh installs
# those), builds the game and starts it; arguments go to the game. The game runs in the caller's
# folder, so relative file names (--replay, --record, --config) and F12 screenshots are the
# caller's.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
bash "$repo/tools/install-deps.sh" play
(
  cd "$repo"
  cmake --preset play >/dev/null
  cmake --build --preset play
) >&2
exec "$repo/build/play/vortanix" "$@"
