#!/usr/bin/env bash
# Reports the share of one CPU core a paced game uses over ten seconds of play in the window.
# Uses the display in DISPLAY, or starts a private Xvfb when there is none.
#   tools/cpu_share.sh [path/to/vortanix] [game options...]   (default: build/release/vortanix)
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/vortanix}
shift || true
[[ -x "$game" ]] || { echo "cpu_share: no game at $game (build it first)" >&2; exit 2; }

xvfb=""
game_pid=""
cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
if [[ -z "${DISPLAY:-}" ]]; then
  exec 3<> <(:)
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  read -r -t 20 number <&3
  exec 3>&-
  export DISPLAY=":$number"
fi

"$game" --seed 43210.25 "$@" >/dev/null 2>&1 &
game_pid=$!
xdotool search --sync --onlyvisible --name '^Vortanix$' >/dev/null
sleep 1  # past the start-up

ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
hz=$(getconf CLK_TCK)
start=$(ticks)
started=$(date +%s.%N)
sleep 10
used=$(( $(ticks) - start ))
elapsed=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
awk -v t="$used" -v hz="$hz" -v s="$elapsed" \
  'BEGIN { printf "CPU share of a paced game: %.1f %% of one core (%.2f s of CPU in %.1f s)\n", 100 * t / hz / s, t / hz, s }'
