# The bindings: fire on a key, the view on another, end on a third, the mouse's buttons swapped
# by the setting and by the system (the X server's pointer mapping, which SDL already reports:
# the setting swaps once more, never twice), a binding that cannot be used named in one line
# with the nearest name while the game starts on its default. The recordings hold only the
# game's own buttons and keys: the one made with fire on Space plays back identically with
# the default settings. A pad (SDL's virtual controller, through the pad rig) follows them too.
source "$(dirname "$0")/common.sh"
start_x 1024x768
settings="$XDG_CONFIG_HOME/vortanix/settings.ini"
grab() { import -window "$window" grab.png; }
# The width in pixels of the white text on the pause card's line of how to go on (its row at
# scale 1 under the mouse's eight lines) in the last grab: centred, it tells the line's length.
go_on_width() {
  convert grab.png -crop 640x16+0+332 +repage -channel B -separate -threshold 90% -trim \
    -format '%w' info:
}

wanted=()
gives() {
  wanted+=("$@")
  waitFor "$WAIT_SECONDS" "'${wanted[-1]}' in the recording" recording_holds play.replay "${wanted[@]}"
}

# Fire on Space or F, the view on V, end on Q: Esc is no key at all then.
printf '%s\n' 'start-card = false' 'fire = key-space, key-f' 'view = key-v' 'end = key-q' >"$settings"
start_game --mute --fps 20 --scale 1 --seed 99 --record play.replay
wanted=('vortanix-replay 2' 'seed 99')
xdotool mousemove --window "$window" 320 240
gives 'mouse 320 240'
xdotool keydown space
gives 'mouse 320 240 left'
xdotool keydown f keyup space
xdotool keyup f
gives 'mouse 320 240'
xdotool key v
gives 'mouse 320 240 right' 'mouse 320 240'
# Paused, the card says Space goes on as well ("Pause, Space or click to go on", 30
# characters, where the default's line has 23), and it does.
xdotool key Pause
waitFor "$WAIT_SECONDS" "the pause card" paused
width=$(go_on_width)
((width > 28 * 8 && width <= 30 * 8)) || fail "the pause card's line is $width pixels wide, not Space's"
xdotool key space
waitFor "$WAIT_SECONDS" "Space to go on" playing
xdotool click 1 key Escape
xdotool key q
expect_exit 0
! grep -q '^key space$\|^key v$\|^key f$\|^key q$' play.replay || fail "a bound key reached the game"
[[ $(grep -c '^key esc$' play.replay) == 1 ]] || fail "Esc reached the game, or Q did not end it"
grep -q '^mouse 320 240 left$' play.replay || fail "Space did not fire"
# The clicks of the left button (bound to nothing now) reached the game as no button.
[[ $(grep -c ' left$' play.replay) == $(grep -c '^mouse 320 240 left$' play.replay) ]] ||
  fail "the unbound left button fired"

# Played back with the default settings, the recording is the same game.
printf 'start-card = false\n' >"$settings"
"$VORTANIX" --verify play.replay | grep -q ': verified; ' || fail "the recording does not verify"
play_through --mute --fps 0 --scale 1 --replay play.replay --record again.replay
expect_exit 0
diff play.replay again.replay >&2 || fail "played back with the default settings, the replay changed"

# The buttons swapped, and a view that names no key: named in one line, its default kept.
printf '%s\n' 'start-card = false' 'mouse-buttons = swapped' 'view = key-spcae' >"$settings"
rm -f play.replay
start_game --mute --fps 20 --scale 1 --seed 99 --record play.replay
wanted=('vortanix-replay 2' 'seed 99')
grep -qF "view: unknown input 'key-spcae' (did you mean key-space?)" game.err ||
  fail "the unknown binding is not named: $(cat game.err)"
[[ $(wc -l <game.err) == 1 ]] || fail "more than one line about the settings: $(cat game.err)"
xdotool mousemove --window "$window" 300 200
gives 'mouse 300 200'
xdotool mousedown 3
gives 'mouse 300 200 left'
xdotool mouseup 3
gives 'mouse 300 200'
xdotool click 1
gives 'mouse 300 200 right' 'mouse 300 200'

# The system's own swap (the X server's pointer mapping) as well: the two swaps undo each
# other, so the button pressed as the left one fires again.
xmodmap -e 'pointer = 3 2 1'
xdotool mousedown 1
gives 'mouse 300 200 left'
xdotool mouseup 1
gives 'mouse 300 200'
xmodmap -e 'pointer = 1 2 3'
xdotool key Escape
expect_exit 0
"$VORTANIX" --verify play.replay | grep -q ': verified; ' || fail "the second recording does not verify"

# A pad: fire on B, the view on the right shoulder, end on Y; A is bound to nothing then.
printf '%s\n' 'start-card = false' 'fire = mouse-left, pad-b' 'view = mouse-right, pad-right-shoulder' \
  'end = key-esc, pad-y' >"$settings"
rm -f play.replay
start_pad_game --mute --fps 20 --scale 1 --seed 99 --record play.replay
wanted=('vortanix-replay 2' 'seed 99')
xdotool mousemove --window "$window" 200 100
gives 'mouse 200 100'
pad attach
pad button a 1
pad button a 0
pad button b 1
gives 'mouse 200 100 left'
pad button b 0
gives 'mouse 200 100'
pad button rightshoulder 1
gives 'mouse 200 100 right'
pad button rightshoulder 0
pad button y 1
pad button y 0
expect_exit 0
[[ $(grep -c ' left$' play.replay) == 1 ]] || fail "A fired, or B fired more than once"
"$VORTANIX" --verify play.replay | grep -q ': verified; ' || fail "the pad's recording does not verify"
