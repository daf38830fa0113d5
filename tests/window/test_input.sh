# The pointer as the mouse driver reports it (mapped onto 640 x 480 through the letterbox,
# clamped over the bars), a click shorter than a frame, and the keys as the keyboard gives
# them, all read back from a replay recorded while playing; F12 saves the screen and never
# reaches the game; Esc ends with 0; the replay runs headless.
source "$(dirname "$0")/common.sh"
start_x 1600x1200
start_game --mute --fps 20 --scale 1 --seed 1234.5 --record play.replay

# What the recording must hold, in this order (the pointer may pass through other places on
# its way). Each step below waits until the recording, saved as the game goes, holds what it
# gave: a position held for less than a frame would never be read.
wanted=('vortanix-replay 2' 'seed 1234.5')
gives() {
  wanted+=("$@")
  waitFor "$WAIT_SECONDS" "'${wanted[-1]}' in the recording" recording_holds play.replay "${wanted[@]}"
}
grab() { import -window "$window" grab.png; }
# The picture letterboxed in the 1000 x 480 window: its red band from x 180, black bars.
letterboxed() { grab && [[ $(pixel 90 240) == 000000 && $(pixel 185 240) == AA0000 ]]; }
settings="$XDG_CONFIG_HOME/vortanix/settings.ini"

xdotool mousemove --window "$window" 100 200
gives 'mouse 100 200'
xdotool windowsize "$window" 1000 480
waitFor "$WAIT_SECONDS" "the picture letterboxed in the 1000 x 480 window" letterboxed
xdotool mousemove --window "$window" 500 240   # picture from x 180 to 819
gives 'mouse 320 240'
xdotool mousemove --window "$window" 10 240    # over the left bar
gives 'mouse 0 240'
xdotool mousemove --window "$window" 999 479   # bottom right corner
gives 'mouse 639 479'
xdotool click 1
gives 'mouse 639 479 left' 'mouse 639 479'
xdotool click 3
gives 'mouse 639 479 right' 'mouse 639 479'
xdotool key F12
waitFor "$WAIT_SECONDS" "F12 to save vortanix-001.png" test -s vortanix-001.png
# Full screen on and off: host keys, the Alt included. With no window manager the window
# keeps its size; the choice shows in the settings file.
xdotool key alt+Return
waitFor "$WAIT_SECONDS" "Alt+Enter to turn full screen on" file_holds "$settings" 'fullscreen = true'
xdotool key alt+Return
waitFor "$WAIT_SECONDS" "Alt+Enter to turn full screen off" file_holds "$settings" 'fullscreen = false'
xdotool key a shift+a F1 F10 F11 Up Left Right Down Tab space BackSpace Return alt
gives 'key a' 'key shift' 'key A' 'key f1' 'key f10' 'key f11' 'key up' 'key left' 'key right' \
  'key down' 'key tab' 'key space' 'key backspace' 'key enter' 'key shift'
xdotool key Escape
expect_exit 0

[[ -s vortanix-001.png ]] || fail "F12 saved no vortanix-001.png"
holds_in_order play.replay "${wanted[@]}" 'key esc' ||
  { cat play.replay >&2; fail "the recorded replay is not as played"; }
! grep -q 'f12' play.replay || fail "F12 reached the game"
# Shift of shift+a and the Alt alone; not the Alt of Alt+Enter.
[[ $(grep -c '^key shift$' play.replay) == 2 ]] || fail "Alt+Enter reached the game"

"$VORTANIX" --headless --replay play.replay || fail "the recorded replay does not run headless"
