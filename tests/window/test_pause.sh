# Pause: the Pause key stops the game where it stands and the window shows the picture dimmed
# with "PAUSED" and the controls over it, while F12 still saves the game's own screen; the game
# does not advance while paused; a click resumes without reaching the game; a recording with a
# pause runs headless to the same screen as the window showed; Esc while paused ends the game.
# Losing the focus pauses, unless --no-auto-pause or a --replay.
source "$(dirname "$0")/common.sh"
start_x 1024x768
start_wm

grab() { import -window "$window" grab.png; }

# True once the window shows an undimmed picture other than before.png: the game went on.
moved_on() { playing && differ before.png grab.png; }

# Live play at the game's pace, recorded.
start_game --mute --scale 1 --seed 777 --record play.replay
xdotool mousemove --window "$window" 320 240
waitFor "$WAIT_SECONDS" "the game to start" playing
waitFor "$WAIT_SECONDS" "the game to take the pointer" recording_holds play.replay 'mouse 320 240'
xdotool key Pause
waitFor "$WAIT_SECONDS" "the paused picture after the Pause key" paused
lists_controls || fail "the pause card does not list the controls"
xdotool key F12
waitFor "$WAIT_SECONDS" "F12 to save a screen while paused" test -s vortanix-001.png
# Time in which the game would go on were it not paused: a span for the check below that
# nothing changed, not a wait for something to happen.
sleep 1.5
xdotool key F12
waitFor "$WAIT_SECONDS" "F12 to save a second screen while paused" test -s vortanix-002.png
[[ $(compare -metric AE vortanix-001.png vortanix-002.png null: 2>&1) == 0 ]] ||
  fail "the game went on while paused"
[[ $(compare -metric AE vortanix-001.png grab.png null: 2>&1) != 0 ]] ||
  fail "the screenshot shows the paused picture, not the game's screen"
awk -v band="$(red_max vortanix-001.png 60x30+0+440)" 'BEGIN { exit !(band > 0.6) }' ||
  fail "the screenshot taken while paused is dimmed"
# A click goes on; the game never sees its button.
xdotool click 1
cp vortanix-002.png before.png
waitFor "$WAIT_SECONDS" "a click to end the pause and the game to go on" moved_on
xdotool key Pause
waitFor "$WAIT_SECONDS" "the paused picture after a second Pause key" paused
xdotool key F12
waitFor "$WAIT_SECONDS" "F12 to save a screen in the second pause" test -s vortanix-003.png
# Ended while paused (SIGTERM ends the game as closing the window does).
kill -TERM "$(xdotool getwindowpid "$window")"
expect_exit 0
if grep -Eq '^mouse .*(left|right)' play.replay; then
  fail "the click that ended the pause reached the game: $(grep -E '^mouse .*(left|right)' play.replay | head -1)"
fi
# The recording runs headless to the screen the window showed in the last pause.
"$VORTANIX" --headless --replay play.replay --screenshot headless.png
[[ $(compare -metric AE vortanix-003.png headless.png null: 2>&1) == 0 ]] ||
  fail "the headless run of the recording with pauses ends on another screen"

# Esc while paused ends the game, as the pause card says: the game goes on and takes it.
step="Esc while paused"
start_game --mute --scale 1 --seed 777 --record esc.replay
waitFor "$WAIT_SECONDS" "the game to start" playing
xdotool key Pause
waitFor "$WAIT_SECONDS" "the paused picture after the Pause key" paused
xdotool key Escape
expect_exit 0
[[ $(grep -v '^check' esc.replay | tail -1) == "key esc" ]] ||
  fail "Esc while paused did not end the game: $(tail -3 esc.replay)"

# Losing the focus pauses; --no-auto-pause and a --replay play on.
other_window() {
  xmessage -geometry +700+500 other >xmessage.log 2>&1 &
  other_pid=$!
  other=""
  waitFor "$WAIT_SECONDS" "the other window" other_shown
  xdotool windowactivate "$other" 2>/dev/null || xdotool windowfocus "$other"
  waitFor "$WAIT_SECONDS" "the focus on the other window" other_focused
}
other_shown() { other=$(xdotool search --onlyvisible --name "^xmessage$" | head -1) && [[ -n $other ]]; }
other_focused() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$other" ]]; }
# The game plays on without the focus: three new pictures, none of them dimmed, after the
# focus left. The game takes in the focus change within a frame, so at least two of them
# come after it.
new_pictures=0
new_undimmed_picture() {
  moved_on || return 1
  cp grab.png before.png
  ((++new_pictures >= 3))
}
plays_on() {
  grab
  cp grab.png before.png
  new_pictures=0
  waitFor "$WAIT_SECONDS" "three new pictures with the focus elsewhere" new_undimmed_picture
}
# Ends the game (SIGTERM ends it as closing the window does) and the other window.
end_game() {
  kill -TERM "$(xdotool getwindowpid "$window")"
  expect_exit 0
  kill "$other_pid"
  wait "$other_pid" 2>/dev/null || true
}
step="focus"
start_game --mute --fps 10 --scale 1 --seed 5
waitFor "$WAIT_SECONDS" "the game to start" playing
other_window
waitFor "$WAIT_SECONDS" "the paused picture after losing the focus" paused
end_game

for options in "--no-auto-pause" "--replay $TEST_DATA/flight_tour.replay"; do
  step="focus with $options"
  # shellcheck disable=SC2086
  start_game --mute --fps 10 --scale 1 --seed 5 $options
  waitFor "$WAIT_SECONDS" "the game to start" playing
  other_window
  plays_on
  end_game
done
