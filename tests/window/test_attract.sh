# The attract mode: the start card left alone plays a demo, its picture dimmed under "DEMO" and
# how to begin, and a key, a click or a pad's button takes it away, back to the card, without
# beginning the game; the game begun after the demos is recorded from its own start alone, and
# runs headless to the screen the window showed. With attract = false the card stays as it is.
# The idle time is shortened for the test (VORTANIX_ATTRACT_SECONDS, doc/testing.md).
source "$(dirname "$0")/common.sh"
start_x 1024x768
settings="$XDG_CONFIG_HOME/vortanix/settings.ini"
printf 'start-card = true\n' >"$settings"
export VORTANIX_ATTRACT_SECONDS=4

# The picture at scale 1: the band dimmed and "DEMO" in white in the middle (its box from
# column 256, row 176), and no start card's title (its V from column 224, at whatever row the
# card's lines put it).
demo_shown() {
  import -window "$window" grab.png &&
    awk -v band="$(red_max grab.png 60x30+0+440)" -v demo="$(red_max grab.png 96x48+272+184)" \
      -v title="$(red_max grab.png 24x200+224+40)" \
      'BEGIN { exit !(band < 0.4 && demo == 1 && title < 1) }'
}
# The start card again, whichever input's lines it lists.
card_back() {
  import -window "$window" grab.png &&
    awk -v band="$(red_max grab.png 60x30+0+440)" -v title="$(red_max grab.png 24x200+224+40)" \
      'BEGIN { exit !(band < 0.4 && title == 1) }'
}
frames_recorded() { grep -q '^frames' play.replay.*.part; }
# Two pictures of the demo a moment apart differ: it plays.
demo_moves() {
  demo_shown && cp grab.png before.png && sleep 0.3 && demo_shown && differ before.png grab.png
}

xdotool mousemove 0 0
start_pad_game --mute --scale 1 --seed 777 --record play.replay
waitFor "$WAIT_SECONDS" "the start card" start_card_shown
for input in key F12 click pad; do
  step="the demo, then $input"
  waitFor "$WAIT_SECONDS" "the demo" demo_moves
  case $input in
    key) xdotool key a ;;
    F12) xdotool key F12 ;;
    click) xdotool mousemove --window "$window" 300 300 click 1 ;;
    pad)
      pad attach
      pad button a 1
      pad button a 0
      ;;
  esac
  waitFor "$WAIT_SECONDS" "the start card after the demo" card_back
  frames_recorded && fail "the $input that ended the demo began the game"
done

step="the game after the demos"
xdotool mousemove --window "$window" 100 100 click 1
waitFor "$WAIT_SECONDS" "a click to begin the game" playing
waitFor "$WAIT_SECONDS" "the game's first frames in the recording" frames_recorded
xdotool key Pause
waitFor "$WAIT_SECONDS" "the pause card" paused
xdotool key F12
waitFor "$WAIT_SECONDS" "F12 to save a screen while paused" test -s vortanix-001.png
kill -TERM "$(xdotool getwindowpid "$window")"
expect_exit 0
[[ $(ls vortanix-*.png) == vortanix-001.png ]] || fail "F12 saved a screen during a demo"
first=$(grep -Ev '^(vortanix-replay|seed|made-by|check|#)' play.replay | head -1)
[[ $first == 'mouse 100 100' ]] || fail "the recording begins with '$first', not 'mouse 100 100'"
grep -qx 'seed 777' play.replay || fail "the recording is not of the game's own seed"
"$VORTANIX" --headless --replay play.replay --screenshot headless.png
[[ $(compare -metric AE vortanix-001.png headless.png null: 2>&1) == 0 ]] ||
  fail "the recording runs headless to another screen than the window showed"

step="attract = false"
printf 'start-card = true\nattract = false\n' >"$settings"
export VORTANIX_ATTRACT_SECONDS=0.2
start_game --mute --scale 1 --seed 5
waitFor "$WAIT_SECONDS" "the start card" start_card_shown
# Many times the idle time, and still the card.
sleep 2
start_card_shown || fail "the card did not stay with attract = false"
xdotool key Escape
waitFor "$WAIT_SECONDS" "a key to begin" playing
xdotool key Escape
expect_exit 0
