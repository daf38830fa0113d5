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
  # A child held stopped (by strace) takes the signal once it goes on.
  pkill -CONT -P "$1" 2>/dev/null || true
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
# The player's own settings file and best wins are never read or written by a test. The
# tests' own settings open the game without its start card, so that play begins at once; a
# test of the card writes its own.
export XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_CONFIG_HOME/vortanix"
printf 'start-card = false\n' >"$XDG_CONFIG_HOME/vortanix/settings.ini"
# The start card left alone plays its demo after an hour in the tests, so that none begins
# under a test of the card on a slow machine; test_attract.sh shortens it for its own.
export VORTANIX_ATTRACT_SECONDS=3600

# A loaded machine (a build beside the tests, the sanitizers) is slow to start programs: every
# wait is a deadline on a condition (waitFor), and ends at once when the program it waits for
# exits.
WAIT_SECONDS=${WAIT_SECONDS:-60}

# Runs a check (a command and its arguments) every 0.2 s until it holds; after SECONDS seconds
# fails, naming WHAT was awaited and, when the check set `seen`, what it saw last. A check may
# itself fail the test, e.g. when the program whose sign it waits for has ended.
seen=""
waitFor() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  seen=""
  until "$@"; do
    ((SECONDS < deadline)) || fail "waited $seconds s for $what${seen:+ (last seen: $seen)}"
    sleep 0.2
  done
}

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
  waitFor "$WAIT_SECONDS" "Xvfb to tell its display number" display_told
  DISPLAY=":$(cat display)"
  export DISPLAY
  waitFor "$WAIT_SECONDS" "Xvfb on $DISPLAY to answer" display_answers
}
# The number is whole once its line is.
display_told() {
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb exited before it told its display number"
  [[ $(wc -l <display) -ge 1 ]]
}
display_answers() {
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb on $DISPLAY exited"
  xdpyinfo >/dev/null 2>&1
}

# A window manager, for what needs one (full screen).
start_wm() {
  step="window manager"
  logs+=(wm.log)
  openbox --sm-disable >wm.log 2>&1 &
  wm_pid=$!
  waitFor "$WAIT_SECONDS" "openbox to take $DISPLAY" wm_running
}
wm_running() {
  kill -0 "$wm_pid" 2>/dev/null || fail "openbox exited on $DISPLAY"
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

# Starts the game in the background and waits for its window to be shown with the keyboard
# focus (keys sent before would go elsewhere); its exit code lands in game.rc.
start_game() {
  step="window"
  logs+=(game.out game.err)
  rm -f game.rc
  # GAME_WRAPPER: a command to start it through (split into words), e.g. env with options.
  ( set +e; ${GAME_WRAPPER:-} "$VORTANIX" "$@" >game.out 2>game.err; echo $? >game.rc.part; mv game.rc.part game.rc ) &
  game_pid=$!
  window=""
  waitFor "$WAIT_SECONDS" "the game's window" window_shown
  waitFor "$WAIT_SECONDS" "the keyboard focus on the game's window" window_focused
  step="game"
}
# Starts the game through the pad rig (SDL's virtual controller plugged into the game's own
# entry), with a fifo of commands for its pad: `pad button a 1`, `pad axis leftx 0`.
start_pad_game() {
  rm -f pad.fifo
  mkfifo pad.fifo
  PAD_RIG_COMMANDS="$work/pad.fifo" VORTANIX="$PAD_RIG" start_game "$@"
  exec 7>pad.fifo
}
pad() { echo "$*" >&7; }

# Plays a replay in the window to its end, waiting for nothing on the way (a short replay may
# end before its window would have the focus); its exit code lands in game.rc, as start_game's
# (124 when it has not ended by the deadline).
play_through() {
  step="window"
  logs+=(game.out game.err)
  rm -f game.rc
  ( set +e; timeout "$WAIT_SECONDS" ${GAME_WRAPPER:-} "$VORTANIX" "$@" >game.out 2>game.err
    echo $? >game.rc )
  game_pid=""
  step="game"
}
# Sets `window` once the game's window is on show.
window_shown() {
  fail_if_game_ended "before its window appeared"
  window=$(xdotool search --onlyvisible --name '^Vortanix( - .*)?$' 2>/dev/null | head -1) && [[ -n "$window" ]]
}
window_focused() {
  fail_if_game_ended "before its window had the focus"
  [[ $(xdotool getwindowfocus 2>/dev/null) == "$window" ]]
}
# Fails the test when the game has ended ("... before WHEN").
fail_if_game_ended() {
  [[ -s game.rc ]] && fail "the game ended with exit code $(cat game.rc) $1"
  return 0
}

# Waits for the game to end and checks its exit code.
expect_exit() {
  local expected=$1
  waitFor "$WAIT_SECONDS" "the game to end" test -s game.rc
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  local code
  code=$(cat game.rc)
  [[ "$code" == "$expected" ]] || fail "exit code $code, wanted $expected"
}

# True when FILE holds the LINES in this order (other lines may come between).
holds_in_order() {
  local file=$1
  shift
  [[ -f $file ]] || return 1
  printf '%s\n' "$@" |
    awk 'BEGIN { i = 0 } NR == FNR { want[n++] = $0; next }
         i < n && $0 == want[i] { i++ } END { exit (i < n) }' - "$file"
}
# True when the recording into FILE, saved as the game goes (its partial file FILE.*.part),
# holds the LINES in this order: the game has taken in what gave them.
recording_holds() {
  local parts=("$1".*.part)
  shift
  holds_in_order "${parts[0]}" "$@"
}

# True when FILE holds the line LINE; sets `seen` to the file's lines.
file_holds() {
  seen=$(tr '\n' '|' <"$1" 2>/dev/null) || true
  grep -qsxF -- "$2" "$1"
}

# Position and size of the window on the root: sets win_x, win_y, win_w, win_h.
window_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  win_x=$X win_y=$Y win_w=$WIDTH win_h=$HEIGHT
}
# True when the window is W x H (as "WxH").
window_size_is() {
  window_geometry && seen="${win_w}x${win_h}" && [[ $seen == "$1" ]]
}
window_size_is_not() {
  window_geometry && seen="${win_w}x${win_h}" && [[ $seen != "$1" ]]
}

# Colour (hex RRGGBB) of the root window's pixel at (x, y) in the last grab.
grab() { import -window root grab.png; }
pixel() { convert grab.png -format "%[hex:p{$1,$2}]" info: | cut -c1-6; }
# Maximum of the red channel (0 to 1) over a part of an image: WxH+X+Y.
red_max() { convert "$1" -crop "$2" -format "%[fx:maxima.r]" info:; }
# The game's window (grabbed anew) shows the paused picture: the band dimmed (at most 40 %),
# and white text in the box in the middle.
paused() {
  import -window "$window" grab.png &&
    awk -v band="$(red_max grab.png 60x30+0+440)" -v box="$(red_max grab.png 216x108+212+186)" \
      'BEGIN { exit !(band < 0.4 && box == 1) }'
}
# The card at scale 1 without a pad's lines: its title from row 132, its eight lines of
# controls from row 192, 16 rows each: the way's name from column 48 (in yellow on the first
# line of each), the input from column 176 and the action from column 336 (in white).
card_line_top() { echo $((192 + 16 * $1)); }
# Maximum of the blue channel (0 to 1) over a part of an image: WxH+X+Y.
blue_max() { convert "$1" -crop "$2" -format "%[fx:maxima.b]" info:; }
# The last grab shows the start card ("VORTANIX": its V from column 224) over the dimmed
# picture, not the pause card (whose "PAUSED" begins further right).
start_card_shown() {
  import -window "$window" grab.png &&
    awk -v band="$(red_max grab.png 60x30+0+440)" -v title="$(red_max grab.png 24x48+224+132)" \
      'BEGIN { exit !(band < 0.4 && title == 1) }'
}
# The last grab lists the controls: eight lines of white text in the input and the action
# columns, and the ways' names in yellow beside the mouse's and the keyboard's first lines.
lists_controls() {
  local line top
  for line in 0 1 2 3 4 5 6 7; do
    top=$(card_line_top $line)
    awk -v input="$(blue_max grab.png 140x16+176+$top)" \
      -v action="$(blue_max grab.png 280x16+336+$top)" \
      'BEGIN { exit !(input == 1 && action == 1) }' || return 1
  done
  for line in 0 3; do
    top=$(card_line_top $line)
    awk -v red="$(red_max grab.png 100x16+48+$top)" -v blue="$(blue_max grab.png 100x16+48+$top)" \
      'BEGIN { exit !(red == 1 && blue < 0.5) }' || return 1
  done
}
# The game's window (grabbed anew) shows the band undimmed: the game is playing.
playing() {
  import -window "$window" grab.png &&
    awk -v band="$(red_max grab.png 60x30+0+440)" 'BEGIN { exit !(band > 0.6) }'
}
# True when two images differ in some pixel.
differ() { [[ $(compare -metric AE "$1" "$2" null: 2>&1) != 0 ]]; }
