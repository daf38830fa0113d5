# Shared by the window tests: a private X server and a scratch folder for each test, and small
# helpers to drive and read the window. Sourced with VORTANIX, TEST_DATA (and for some tests
# TONE_CHECK, BUILD_DIR, SOURCE_DIR) in the environment.
set -euo pipefail

# The step under way (the X server, the window manager, the window, the game) and the logs
# of every step started so far: a failure names the step and prints them all.
step="set-up"
logs=()
fail() {
  echo "FAILED ($step): $*" >&2
  local log
  for log in "${logs[@]}"; do
    [[ -s "$work/$log" ]] || continue
    echo "--- $log" >&2
    tail -n 40 "$work/$log" >&2
  done
  exit 1
}

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
game_pid=""
# Stops what the test started and waits for it to be gone, so that the next test never meets
# a server of this one still shutting down.
stop() {
  [[ -n "$1" ]] || return 0
  pkill -P "$1" 2>/dev/null || true
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanup() {
  stop "$game_pid"
  stop "$wm_pid"
  stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
# The player's own settings file is never read or written by a test.
export XDG_CONFIG_HOME="$work/config"

# A loaded machine (a build beside the tests, the sanitizers) is slow to start programs: every
# wait below is a deadline on a condition, and ends at once when the program it waits for exits.
WAIT_SECONDS=${WAIT_SECONDS:-60}

# Starts Xvfb on a free display (it picks the number and writes it to a file once it listens)
# and waits until it answers. -noreset: by default the server resets whenever its last client
# leaves, dropping every client still connecting; a check that connects and leaves (xprop,
# xdotool) while the window manager or the game is starting would throw them out.
start_x() {
  local size=${1:-1600x1200}
  step="X server"
  logs+=(xvfb.log)
  : >display
  Xvfb -displayfd 3 -noreset -screen 0 "${size}x24" -nolisten tcp 3>display >xvfb.log 2>&1 &
  xvfb_pid=$!
  local number="" deadline=$((SECONDS + WAIT_SECONDS))
  # The number is whole once its line is.
  until [[ $(wc -l <display) -ge 1 ]]; do
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb exited before it told its display number"
    ((SECONDS < deadline)) || fail "Xvfb told no display number within $WAIT_SECONDS s"
    sleep 0.1
  done
  number=$(cat display)
  export DISPLAY=":$number"
  until xdpyinfo >/dev/null 2>&1; do
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb on $DISPLAY exited"
    ((SECONDS < deadline)) || fail "Xvfb on $DISPLAY did not answer within $WAIT_SECONDS s"
    sleep 0.1
  done
}

# A window manager, for what needs one (full screen).
start_wm() {
  step="window manager"
  logs+=(wm.log)
  openbox --sm-disable >wm.log 2>&1 &
  wm_pid=$!
  local deadline=$((SECONDS + WAIT_SECONDS))
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    kill -0 "$wm_pid" 2>/dev/null || fail "openbox exited on $DISPLAY"
    ((SECONDS < deadline)) || fail "openbox did not take $DISPLAY within $WAIT_SECONDS s"
    sleep 0.2
  done
}

# Starts the game in the background and waits for its window; its exit code lands in game.rc.
start_game() {
  step="window"
  logs+=(game.out game.err)
  rm -f game.rc
  # GAME_WRAPPER: a command to start it through (split into words), e.g. env with options.
  ( set +e; ${GAME_WRAPPER:-} "$VORTANIX" "$@" >game.out 2>game.err; echo $? >game.rc.part; mv game.rc.part game.rc ) &
  game_pid=$!
  local deadline=$((SECONDS + WAIT_SECONDS))
  window=""
  until window=$(xdotool search --onlyvisible --name '^Vortanix$' 2>/dev/null | head -1) && [[ -n "$window" ]]; do
    [[ -s game.rc ]] && fail "the game ended with exit code $(cat game.rc) before its window appeared"
    ((SECONDS < deadline)) || fail "no window appeared within $WAIT_SECONDS s"
    sleep 0.2
  done
  step="game"
}

# Waits for the game to end and checks its exit code.
expect_exit() {
  local expected=$1 deadline=$((SECONDS + WAIT_SECONDS))
  until [[ -s game.rc ]]; do
    ((SECONDS < deadline)) || fail "the game did not end within $WAIT_SECONDS s"
    sleep 0.1
  done
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  local code
  code=$(cat game.rc)
  [[ "$code" == "$expected" ]] || fail "exit code $code, wanted $expected"
}

# Position and size of the window on the root: sets win_x, win_y, win_w, win_h.
window_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  win_x=$X win_y=$Y win_w=$WIDTH win_h=$HEIGHT
}

# Colour (hex RRGGBB) of the root window's pixel at (x, y) in the last grab.
grab() { import -window root grab.png; }
pixel() { convert grab.png -format "%[hex:p{$1,$2}]" info: | cut -c1-6; }

# Retries a check (a command) 0.2 s apart until it holds: at most $2 tries when given, else
# until the WAIT_SECONDS deadline (a loaded machine may take a while).
eventually() {
  local tries=${2:-0} deadline=$((SECONDS + WAIT_SECONDS))
  for ((try = 1; ; ++try)); do
    if eval "$1"; then return 0; fi
    if ((tries > 0 ? try >= tries : SECONDS >= deadline)); then return 1; fi
    sleep 0.2
  done
}
