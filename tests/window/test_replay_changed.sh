# A replay replaced (by mv) while it is being checked is refused as changed, with exit 2, when
# played in the window as when run headless: what is played is always the file that was
# checked.
source "$(dirname "$0")/common.sh"
start_x 1024x768

# Millions of blank lines: a script that takes a while to check.
make_scripts() {
  { printf 'vortanix-replay 1\nseed 1\n'; head -c 40000000 /dev/zero | tr '\0' '\n'; echo 'frames 100'; } >big.replay
  printf 'vortanix-replay 1\nseed 2\nframes 100\n' >other.replay
}

# Starts the game on big.replay, replaces the script as soon as the game has it open (its
# check), and checks that the game refuses it.
refused_when_replaced() {
  local what=$1
  shift
  make_scripts
  "$VORTANIX" "$@" --replay big.replay >game.out 2>game.err &
  game_pid=$!
  local open=""
  for _ in $(seq 2000); do
    if ls -l "/proc/$game_pid/fd" 2>/dev/null | grep -q 'big\.replay$'; then
      open=yes
      break
    fi
    sleep 0.005
  done
  [[ -n $open ]] || fail "$what: the game never opened the script"
  mv other.replay big.replay
  set +e
  wait "$game_pid"
  local code=$?
  set -e
  game_pid=""
  [[ $code == 2 ]] || fail "$what: exit code $code, wanted 2; stderr: $(cat game.err)"
  grep -qx 'vortanix: script big.replay changed while it was being checked' game.err ||
    fail "$what: message: $(cat game.err)"
}

refused_when_replaced "in the window" --mute --fps 0 --scale 1
refused_when_replaced "headless" --headless
