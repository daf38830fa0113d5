# The pointer as the mouse driver reports it (mapped onto 640 x 480 through the letterbox,
# clamped over the bars), a click shorter than a frame, and the keys as the keyboard gives
# them, all read back from a replay recorded while playing; F12 saves the screen and never
# reaches the game; Esc ends with 0; the replay runs headless.
source "$(dirname "$0")/common.sh"
start_x 1600x1200
start_game --mute --fps 20 --scale 1 --seed 1234.5 --record play.replay
settle() { sleep 0.5; }  # ten frames at 20 frames a second
xdotool mousemove --window "$window" 100 200; settle
xdotool windowsize "$window" 1000 480; settle
xdotool mousemove --window "$window" 500 240; settle   # picture from x 180 to 819
xdotool mousemove --window "$window" 10 240; settle    # over the left bar
xdotool mousemove --window "$window" 999 479; settle   # bottom right corner
xdotool click 1; settle
xdotool click 3; settle
xdotool key F12; settle
xdotool key alt+Return; settle   # full screen on and off: host keys, the Alt included
xdotool key alt+Return; settle
xdotool key a shift+a F1 F10 F11 Up Left Right Down Tab space BackSpace Return alt; settle
xdotool key Escape
expect_exit 0

[[ -s vortanix-001.png ]] || fail "F12 saved no vortanix-001.png"
grep -v '^#' play.replay | grep -v '^frames' >lines.txt
cat >wanted.txt <<'LINES'
vortanix-replay 1
seed 1234.5
mouse 100 200
mouse 320 240
mouse 0 240
mouse 639 479
mouse 639 479 left
mouse 639 479
mouse 639 479 right
mouse 639 479
key a
key shift
key A
key f1
key f10
key f11
key up
key left
key right
key down
key tab
key space
key backspace
key enter
key shift
key esc
LINES
# The pointer may pass through other places on its way; the wanted lines come in this order.
awk 'BEGIN { i = 0 } NR == FNR { want[n++] = $0; next } i < n && $0 == want[i] { i++ }
     END { if (i < n) { print "missing or out of order: " want[i]; exit 1 } }' \
  wanted.txt lines.txt || { cat play.replay >&2; fail "the recorded replay is not as played"; }
! grep -q 'f12' play.replay || fail "F12 reached the game"
# Shift of shift+a and the Alt alone; not the Alt of Alt+Enter.
[[ $(grep -c '^key shift$' play.replay) == 2 ]] || fail "Alt+Enter reached the game"

"$VORTANIX" --headless --replay play.replay || fail "the recorded replay does not run headless"
