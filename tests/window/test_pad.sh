# Play with a game controller: SDL's virtual controller, plugged into the game by the pad rig
# (the game's own entry with the virtual pad, worked through a fifo). Full tilt right moves the
# aim right and holds it at the edge; a small tilt stays in the dead zone; A fires (the green
# wedge), X switches the view, Start pauses and goes on, pulling the pad out pauses, a pad
# plugged in during play is taken up at once, and Back ends the game while paused. The
# recording is an ordinary replay: it runs headless to the screen the window's F12 saved.
source "$(dirname "$0")/common.sh"
start_x 1024x768
start_wm

grab() { import -window "$window" grab.png; }
framed() { grab && [[ $(pixel 5 240) == AA0000 && $(pixel 600 460) == AA0000 && $(pixel 63 240) == FF5555 ]]; }
full_view() { grab && [[ $(pixel 5 240) == 000000 && $(pixel 600 460) == 000000 && $(pixel 63 240) == 000000 ]]; }

# The recording so far (its partial file, written as the game goes).
part() { local parts=("$1".*.part); cat "${parts[0]}"; }
last_mouse() { part "$1" | grep '^mouse ' | tail -1; }
# The frames recorded so far (the count still growing is saved as it stands, now and then).
frames_so_far() { part "$1" | awk '$1 == "frames" { f += $2 } END { print f + 0 }'; }
played_past() { seen=$(frames_so_far "$1") && ((seen >= $2)); }

start_pad_game --mute --fps 10 --scale 1 --seed 777 --record pad.replay
xdotool mousemove --window "$window" 320 240
waitFor "$WAIT_SECONDS" "the game to take the pointer" recording_holds pad.replay 'mouse 320 240'
waitFor "$WAIT_SECONDS" "the game to start" framed

step="full tilt"
pad attach
pad axis leftx 32767
waitFor "$WAIT_SECONDS" "full tilt to take the aim to the right edge" recording_holds pad.replay 'mouse 639 240'
pad axis leftx 0
# Right, and only right, from where the mouse left it; never past the edge.
part pad.replay | awk '$1 == "mouse" && $2 == 320 && $3 == 240 { on = 1; x = 320; next }
  on && $1 == "mouse" { if ($2 < x || $2 > 639 || $3 != 240) bad = 1; x = $2 }
  END { exit !(on && x == 639 && !bad) }' ||
  fail "full tilt did not move the aim right to the edge: $(part pad.replay | grep '^mouse' | tr '\n' '|')"

step="dead zone"
# A tilt of 18 % for sixty frames and more: the aim stands still.
pad axis leftx -6000
mark=$(frames_so_far pad.replay)
waitFor "$WAIT_SECONDS" "sixty frames with a small tilt" played_past pad.replay $((mark + 60))
[[ $(last_mouse pad.replay) == "mouse 639 240" ]] ||
  fail "a tilt inside the dead zone moved the aim: $(last_mouse pad.replay)"
pad axis leftx 0

step="buttons"
# The view first: while the laser cools down after a shot, the view does not change.
pad button x 1
pad button x 0
waitFor "$WAIT_SECONDS" "the full-screen view after X" full_view
pad axis lefttrigger 32767
pad axis lefttrigger -32768
waitFor "$WAIT_SECONDS" "the framed view back after the left trigger" framed
# The wedge is on show for one frame: each try fires again (a press while the laser cools
# down fires nothing).
wedge() { grab && [[ $(pixel 320 430) == 55FF55 ]]; }
fire() { pad button a 1; pad button a 0; wedge; }
waitFor "$WAIT_SECONDS" "the green wedge after A" fire
waitFor "$WAIT_SECONDS" "A to reach the game as the left button" recording_holds pad.replay "mouse 639 240 left"

step="pause"
pad button start 1
pad button start 0
waitFor "$WAIT_SECONDS" "the paused picture after Start" paused
pad button start 1
pad button start 0
waitFor "$WAIT_SECONDS" "Start to go on" playing

step="hot-plug"
pad detach
waitFor "$WAIT_SECONDS" "the paused picture after the pad was pulled out" paused
pad attach
pad button start 1
pad button start 0
waitFor "$WAIT_SECONDS" "Start on the pad plugged in anew to go on" playing
pad axis leftx -32767
waitFor "$WAIT_SECONDS" "the new pad to take the aim to the left edge" recording_holds pad.replay 'mouse 0 240'
pad axis leftx 0

step="replay"
pad button start 1
pad button start 0
waitFor "$WAIT_SECONDS" "the paused picture" paused
xdotool key F12
waitFor "$WAIT_SECONDS" "F12 to save a screen" test -s vortanix-001.png
kill -TERM "$(xdotool getwindowpid "$window")"
expect_exit 0
exec 7>&-
"$VORTANIX" --headless --replay pad.replay --screenshot headless.png ||
  fail "the recording made with the pad does not run headless"
[[ $(compare -metric AE vortanix-001.png headless.png null: 2>&1) == 0 ]] ||
  fail "the headless run of the recording made with the pad ends on another screen"

# Back ends the game, paused too, as the pause card says.
step="back"
start_pad_game --mute --fps 10 --scale 1 --seed 777 --record back.replay
pad attach
pad button start 1
pad button start 0
waitFor "$WAIT_SECONDS" "the paused picture after Start" paused
pad button back 1
pad button back 0
expect_exit 0
exec 7>&-
grep -qx 'key esc' back.replay || fail "Back gave no Esc: $(tail -3 back.replay)"
