# Shared by the window tests: a private X server and a scratch folder for each test, and small
# helpers to drive and read the window. Sourced with VORTANIX, TEST_DATA (and for some tests
# TONE_CHECK, BUILD_DIR, SOURCE_DIR) in the environment.
set -euo pipefail

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
game_pid=""
cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

# Starts Xvfb on a free display (it picks the number and tells it on a pipe).
start_x() {
  local size=${1:-1600x1200}
  exec 3<> <(:)
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp >xvfb.log 2>&1 &
  xvfb_pid=$!
  local number=""
  read -r -t 20 number <&3 || fail "Xvfb did not start: $(cat xvfb.log)"
  exec 3>&-
  export DISPLAY=":$number"
}

# A window manager, for what needs one (full screen).
start_wm() {
  openbox --sm-disable >wm.log 2>&1 &
  wm_pid=$!
  # A loaded machine (the sanitizer builds, the fuzzers) can take a while to start it.
  eventually 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' 150 ||
    fail "the window manager did not start within 30 s: $(cat wm.log)"
}

# Starts the game in the background; its exit code lands in game.rc.
start_game() {
  rm -f game.rc
  # GAME_WRAPPER: a command to start it through (split into words), e.g. env with options.
  ( set +e; ${GAME_WRAPPER:-} "$VORTANIX" "$@" >game.out 2>game.err; echo $? >game.rc.part; mv game.rc.part game.rc ) &
  game_pid=$!
  window=$(xdotool search --sync --onlyvisible --name '^Vortanix$' | head -1)
  [[ -n "$window" ]] || fail "no window appeared"
}

# Waits (at most 30 s) for the game to end and checks its exit code.
expect_exit() {
  local expected=$1
  for _ in $(seq 300); do
    [[ -s game.rc ]] && break
    sleep 0.1
  done
  [[ -s game.rc ]] || fail "the game did not end"
  game_pid=""
  local code
  code=$(cat game.rc)
  [[ "$code" == "$expected" ]] || fail "exit code $code, wanted $expected; stderr: $(cat game.err)"
}

# Position and size of the window on the root: sets win_x, win_y, win_w, win_h.
window_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  win_x=$X win_y=$Y win_w=$WIDTH win_h=$HEIGHT
}

# Colour (hex RRGGBB) of the root window's pixel at (x, y) in the last grab.
grab() { import -window root grab.png; }
pixel() { convert grab.png -format "%[hex:p{$1,$2}]" info: | cut -c1-6; }

# Retries a check (a command) until it holds, at most $2 tries 0.2 s apart.
eventually() {
  local tries=${2:-50}
  for _ in $(seq "$tries"); do
    if eval "$1"; then return 0; fi
    sleep 0.2
  done
  return 1
}
