# A replay recorded in the window gives the same game when run headless: an unpaced round
# played until the shield is lost; at the result message (the screen stands still) the title
# and a line over the picture say how to go on and F12 saves the screen; Esc ends the run. The recording, run headless up
# to that wait, ends on exactly that screen. Played back in the window and recorded again, it
# gives the same replay.
source "$(dirname "$0")/common.sh"
start_x 1024x768
start_game --mute --fps 0 --scale 1 --seed 777 --record play.replay
xdotool mousemove --window "$window" 320 240
# The loss's message as the game draws it (row 28 of the text, from column 27): the recorded
# loss run headless up to its first key, which is in the wait at the result.
sed '/^key /,$d' "$TEST_DATA/loss.replay" >loss_wait.replay
"$VORTANIX" --headless --replay loss_wait.replay --screenshot loss.png ||
  fail "the recorded loss does not run headless"
message_box=240x16+208+432
convert loss.png -crop "$message_box" +repage message.png
# The message is drawn once the view is cleared for the result, and stays until a key.
at_result() {
  import -window "$window" grab.png && convert grab.png -crop "$message_box" +repage shown_box.png &&
    ! differ message.png shown_box.png
}
waitFor 300 "the round to come to its result (the loss's message)" at_result
# The title says how to go on, outside the game's picture.
hint='Vortanix - Press a key for a new round - Esc ends the game'
titled() { seen=$(xdotool getwindowname "$window") && [[ $seen == "$hint" ]]; }
waitFor "$WAIT_SECONDS" "the title's hint at the result" titled
xdotool key F12
waitFor "$WAIT_SECONDS" "F12 to save a screen" test -s vortanix-001.png
# During the wait the window keeps showing the screen, pixel for pixel at scale 1, but for
# the hint over its top rows (how to go on, drawn over the window's picture only: the F12
# screenshot is the game's screen without it).
import -window "$window" shown.png
part_of() { convert "$1" -crop "$2" +repage "$3"; }
part_of shown.png 640x440+0+40 shown_below.png
part_of vortanix-001.png 640x440+0+40 saved_below.png
part_of shown.png 640x40+0+0 shown_top.png
part_of vortanix-001.png 640x40+0+0 saved_top.png
[[ $(compare -metric AE shown_below.png saved_below.png null: 2>&1) == 0 ]] ||
  fail "the window does not show the screen during the wait"
differ shown_top.png saved_top.png ||
  fail "the window shows no hint over the picture during the wait"
xdotool key Escape
expect_exit 0

# The Esc ends the wait at the result; the new round's first frame reads it and ends the game,
# and the check of that last frame follows it.
[[ $(tail -3 play.replay | head -2 | tr '\n' ' ') == "key esc frames 1 " ]] ||
  fail "the replay does not end with the Esc: $(tail -4 play.replay)"
[[ $(tail -1 play.replay) =~ ^check\ [0-9]+\ [0-9a-f]{16}$ ]] ||
  fail "the replay does not end with the check of its last frame: $(tail -1 play.replay)"
"$VORTANIX" --verify play.replay | grep -q ': verified; ' || fail "the recording does not verify"
head -n -3 play.replay >to_result.replay
"$VORTANIX" --headless --replay to_result.replay --screenshot headless.png
[[ $(compare -metric AE vortanix-001.png headless.png null: 2>&1) == 0 ]] ||
  fail "the headless run of the recording ends on another screen"
"$VORTANIX" --headless --replay play.replay || fail "the recording does not run headless"

play_through --mute --fps 0 --scale 1 --replay play.replay --record again.replay
expect_exit 0
diff play.replay again.replay >&2 || fail "played back in the window, the replay changed"
