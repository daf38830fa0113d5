# A replay replaced (by mv) while it is being checked is refused as changed, with exit 2, when
# played in the window as when run headless: what is played is always the file that was
# checked.
source "$(dirname "$0")/common.sh"
start_x 1024x768
step="game"

make_scripts() {
  printf 'vortanix-replay 1\nseed 1\nframes 100\n' >big.replay
  printf 'vortanix-replay 1\nseed 2\nframes 100\n' >other.replay
}

# The game, started through strace, is stopped (SIGSTOP) right after its first open of the
# script, the one that checks it: the script is replaced exactly then, never after the check.
# The script is named by its full path, as strace's path filter takes it.
script=$work/big.replay
held_at_check() {
  kill -0 "$game_pid" 2>/dev/null || fail "$what: the game ended before it opened the script"
  grep -qsx -- '--- stopped by SIGSTOP ---' strace.log
}

# Starts the game on big.replay, replaces the script while the game holds it open for its
# check, and checks that the game refuses it.
refused_when_replaced() {
  what=$1
  shift
  make_scripts
  rm -f strace.log
  strace -o strace.log -P "$script" -e trace=openat -e inject=openat:signal=STOP:when=1 \
    "$VORTANIX" "$@" --replay "$script" >game.out 2>game.err &
  game_pid=$!
  waitFor "$WAIT_SECONDS" "$what: the game stopped at its first open of the script" held_at_check
  mv other.replay big.replay
  kill -CONT "$(pgrep -P "$game_pid")"
  set +e
  wait "$game_pid"
  local code=$?
  set -e
  game_pid=""
  [[ $code == 2 ]] || fail "$what: exit code $code, wanted 2; stderr: $(cat game.err)"
  grep -qxF "vortanix: script $script changed while it was being checked" game.err ||
    fail "$what: message: $(cat game.err)"
}

refused_when_replaced "in the window" --mute --fps 0 --scale 1
refused_when_replaced "headless" --headless
