# The start card: the window opens on the card of the controls over the game's first frame,
# dimmed, while F12 saves the game's own first frame; time stands still until a click, which
# never reaches the game, and the recording holds nothing of the card: it begins where the
# pointer was at the click and runs headless, and in the window (a replay opens without the
# card), to the same screens. A key begins as a click does, and never reaches the game either.
source "$(dirname "$0")/common.sh"
start_x 1024x768
settings="$XDG_CONFIG_HOME/vortanix/settings.ini"
printf 'start-card = true\n' >"$settings"

grab() { import -window "$window" grab.png; }
# Until the card shows, nothing but the card (or the window still black) may be on show.
card_first() {
  grab
  playing && fail "the game played before its start card"
  start_card_shown
}
frames_recorded() { grep -q '^frames' play.replay.*.part; }

# The first frame as the game draws it: the round start's screen at its first mouse read.
printf 'vortanix-replay 1\nseed 777\n' >first_frame.replay
"$VORTANIX" --headless --replay first_frame.replay --screenshot first_frame.png

xdotool mousemove 0 0
start_game --mute --scale 1 --seed 777 --record play.replay
waitFor "$WAIT_SECONDS" "the start card" card_first
lists_controls || fail "the start card does not list the controls"
xdotool key F12
waitFor "$WAIT_SECONDS" "F12 to save a screen on the start card" test -s vortanix-001.png
[[ $(compare -metric AE vortanix-001.png first_frame.png null: 2>&1) == 0 ]] ||
  fail "F12 on the start card did not save the game's first frame"
# The game has handled its events (the F12) with the card up, and run no frame.
frames_recorded && fail "frames ran on the start card: $(cat play.replay.*.part)"
xdotool mousemove --window "$window" 100 100
xdotool click 1
waitFor "$WAIT_SECONDS" "a click to begin the game" playing
waitFor "$WAIT_SECONDS" "the game's first frames in the recording" frames_recorded
xdotool key Pause
waitFor "$WAIT_SECONDS" "the pause card" paused
xdotool key F12
waitFor "$WAIT_SECONDS" "F12 to save a screen while paused" test -s vortanix-002.png
kill -TERM "$(xdotool getwindowpid "$window")"
expect_exit 0

# The first answer is the pointer where the click was; the click itself is nowhere.
first=$(grep -Ev '^(vortanix-replay|seed|made-by|check|#)' play.replay | head -1)
[[ $first == 'mouse 100 100' ]] || fail "the recording begins with '$first', not 'mouse 100 100'"
grep -Eq '^mouse .*(left|right)' play.replay && fail "the click that began the game reached it"
"$VORTANIX" --headless --replay play.replay --screenshot headless.png
[[ $(compare -metric AE vortanix-002.png headless.png null: 2>&1) == 0 ]] ||
  fail "the recording runs headless to another screen than the window showed"
play_through --mute --scale 1 --replay play.replay --record again.replay
expect_exit 0
diff <(grep -v '^made-by' play.replay) <(grep -v '^made-by' again.replay) >&2 ||
  fail "played back in the window, the recording changed"

step="a key begins"
start_game --mute --scale 1 --seed 5 --record keyed.replay
waitFor "$WAIT_SECONDS" "the start card" start_card_shown
xdotool key a
waitFor "$WAIT_SECONDS" "a key to begin the game" playing
xdotool key Escape
expect_exit 0
grep -q '^key a' keyed.replay && fail "the key that began the game reached it"
grep -q '^key esc' keyed.replay || fail "the Esc after the start card did not reach the game"
