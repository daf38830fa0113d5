# The replay viewer in the window: Space pauses on a frame the title names, Right and
# Shift+Right step on, Home, End and a number key seek; F12 on the first frame saves the screen
# a headless run of that one frame ends on, while the window shows the viewer's bar over the
# top of that screen and nothing else of its own; Space at the last frame goes on to the
# replay's end, exit 0.
source "$(dirname "$0")/common.sh"
start_x 1024x768
start_game --mute --scale 1 --replay "$TEST_DATA/mixed.replay"

# The title while paused: "Vortanix - paused at frame F of L, ...", F (and L) into `frame`
# (and `last`); with an argument, true only at that frame.
paused_at() {
  local seen
  seen=$(xdotool getwindowname "$window") || return 1
  [[ $seen =~ paused\ at\ frame\ ([0-9]+)\ of\ ([0-9]+) ]] || return 1
  frame=${BASH_REMATCH[1]}
  last=${BASH_REMATCH[2]}
  [[ -z ${1:-} || $frame == "$1" ]]
}
press() {
  step="viewer: $1"
  xdotool key "$1"
}

press space
waitFor "$WAIT_SECONDS" "the viewer to pause" paused_at
first=$frame
press Right
waitFor "$WAIT_SECONDS" "frame $((first + 1))" paused_at $((first + 1))
press shift+Right
waitFor "$WAIT_SECONDS" "frame $((first + 11))" paused_at $((first + 11))
press Home
waitFor "$WAIT_SECONDS" "the first frame" paused_at 1

# The first frame as the headless run ends on it: the script up to its first frames line.
awk '/^frames /{ print "frames 1"; exit } { print }' "$TEST_DATA/mixed.replay" >first.replay
"$VORTANIX" --headless --replay first.replay --screenshot first.png || fail "first.replay"
press F12
waitFor "$WAIT_SECONDS" "F12 to save the first frame" test -s vortanix-001.png
cmp -s first.png vortanix-001.png || fail "the first frame shown is not the headless run's"
# The bar: white text over the game's own lines at the top (light red, with little blue),
# drawn over the presented picture only; below it the window shows the game's screen as F12
# saved it.
import -window "$window" shown.png
for picture in shown vortanix-001; do
  convert "$picture.png" -crop 640x444+0+36 +repage "$picture-below.png"
done
differ shown-below.png vortanix-001-below.png && fail "the viewer drew over the picture below its bar"
awk -v bar="$(blue_max shown.png 560x36+40+0)" 'BEGIN { exit !(bar == 1) }' ||
  fail "the window shows no viewer's bar over the top of the picture"
awk -v bar="$(blue_max vortanix-001.png 560x36+40+0)" 'BEGIN { exit !(bar < 1) }' ||
  fail "the viewer's bar reached the game's screen"

# End goes to the last frame (found by playing on to it); the tenths are then of that.
press End
step="viewer: End"
found_end() { paused_at && [[ $frame == "$last" && $frame -gt 1000 ]]; }
waitFor "$WAIT_SECONDS" "the last frame" found_end
end=$last
press 5
waitFor "$WAIT_SECONDS" "half the run" paused_at $((end * 5 / 10))
press End
waitFor "$WAIT_SECONDS" "the last frame again" paused_at "$end"
press space
step="viewer: on to the end"
expect_exit 0
