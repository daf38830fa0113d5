# Pause: the Pause key stops the game where it stands and the window shows the picture dimmed
# with "PAUSED" over it, while F12 still saves the game's own screen; the game does not advance
# while paused; a click resumes without reaching the game; a recording with a pause runs
# headless to the same screen as the window showed. Losing the focus pauses, unless
# --no-auto-pause or a --replay.
source "$(dirname "$0")/common.sh"
start_x 1024x768
start_wm

grab() { import -window "$window" grab.png; }
# Maximum of the red channel (0 to 1) over a part of an image: WxH+X+Y.
red_max() { convert "$1" -crop "$2" -format "%[fx:maxima.r]" info:; }
# The paused picture: the band dimmed (at most 40 %), and white text in the box in the middle.
paused() {
  grab && awk -v band="$(red_max grab.png 60x30+0+440)" -v box="$(red_max grab.png 216x108+212+186)" \
    'BEGIN { exit !(band < 0.4 && box == 1) }'
}
playing() { grab && awk -v band="$(red_max grab.png 60x30+0+440)" 'BEGIN { exit !(band > 0.6) }'; }

# Live play at the game's pace, recorded.
start_game --mute --scale 1 --seed 777 --record play.replay
xdotool mousemove --window "$window" 320 240
eventually playing || fail "the game did not start"
sleep 0.5
xdotool key Pause
eventually paused || fail "the Pause key did not show the paused picture"
xdotool key F12
eventually '[[ -s vortanix-001.png ]]' || fail "F12 saved no screen while paused"
sleep 1.5
xdotool key F12
eventually '[[ -s vortanix-002.png ]]' || fail "F12 saved no second screen while paused"
[[ $(compare -metric AE vortanix-001.png vortanix-002.png null: 2>&1) == 0 ]] ||
  fail "the game went on while paused"
[[ $(compare -metric AE vortanix-001.png grab.png null: 2>&1) != 0 ]] ||
  fail "the screenshot shows the paused picture, not the game's screen"
awk -v band="$(red_max vortanix-001.png 60x30+0+440)" 'BEGIN { exit !(band > 0.6) }' ||
  fail "the screenshot taken while paused is dimmed"
# A click goes on; the game never sees its button.
xdotool click 1
eventually playing || fail "a click did not end the pause"
sleep 1
xdotool key Pause
eventually paused || fail "the Pause key did not pause a second time"
xdotool key F12
eventually '[[ -s vortanix-003.png ]]' || fail "F12 saved no screen in the second pause"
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

# Losing the focus pauses; --no-auto-pause and a --replay play on.
other_window() {
  xmessage -geometry +700+500 other >xmessage.log 2>&1 &
  other_pid=$!
  local other=""
  eventually 'other=$(xdotool search --onlyvisible --name "^xmessage$" | head -1); [[ -n $other ]]' ||
    fail "no other window"
  xdotool windowactivate "$other" 2>/dev/null || xdotool windowfocus "$other"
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
eventually playing || fail "the game did not start"
other_window
eventually paused || fail "losing the focus did not pause"
end_game

for options in "--no-auto-pause" "--replay $TEST_DATA/flight_tour.replay"; do
  step="focus with $options"
  # shellcheck disable=SC2086
  start_game --mute --fps 10 --scale 1 --seed 5 $options
  eventually playing || fail "the game did not start"
  other_window
  sleep 1
  playing || fail "losing the focus paused"
  end_game
done
