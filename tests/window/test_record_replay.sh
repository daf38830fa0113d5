# A replay recorded in the window gives the same game when run headless: an unpaced round
# played until the shield is lost; at the result message (the screen stands still) F12 saves
# the screen; Esc ends the run. The recording, run headless up to that wait, ends on exactly
# that screen. Played back in the window and recorded again, it gives the same replay.
source "$(dirname "$0")/common.sh"
start_x 1024x768
start_game --mute --fps 0 --scale 1 --seed 777 --record play.replay
xdotool mousemove --window "$window" 320 240
still() {
  import -window "$window" a.png && sleep 0.3 && import -window "$window" b.png &&
    compare -metric AE a.png b.png null: 2>/dev/null
}
eventually still 300 || fail "the round did not come to its result"
xdotool key F12
eventually '[[ -s vortanix-001.png ]]' || fail "F12 saved no screen"
# During the wait the window keeps showing the screen, pixel for pixel at scale 1.
import -window "$window" shown.png
[[ $(compare -metric AE shown.png vortanix-001.png null: 2>&1) == 0 ]] ||
  fail "the window does not show the screen during the wait"
xdotool key Escape
expect_exit 0

# The Esc ends the wait at the result; the new round's first frame reads it and ends the game.
[[ $(tail -2 play.replay | tr '\n' ' ') == "key esc frames 1 " ]] ||
  fail "the replay does not end with the Esc: $(tail -3 play.replay)"
head -n -2 play.replay >to_result.replay
"$VORTANIX" --headless --replay to_result.replay --screenshot headless.png
[[ $(compare -metric AE vortanix-001.png headless.png null: 2>&1) == 0 ]] ||
  fail "the headless run of the recording ends on another screen"
"$VORTANIX" --headless --replay play.replay || fail "the recording does not run headless"

start_game --mute --fps 0 --scale 1 --replay play.replay --record again.replay
expect_exit 0
diff play.replay again.replay >&2 || fail "played back in the window, the replay changed"
