# What a player sees: the framed view with its red band and the view border, the full-screen
# view after a right click and back, the green wedge after a left click, the picture kept in
# proportion when the window is resized and in full screen (Alt+Enter), and Esc ends with 0.
source "$(dirname "$0")/common.sh"
start_x 1600x1200
start_wm
# Two frames a second: every picture stays on show for half a second, long enough to grab.
start_game --mute --fps 2 --seed 1000
window_geometry
[[ "${win_w}x${win_h}" == 1280x960 ]] || fail "window ${win_w}x${win_h}, wanted 1280x960 (scale 2)"
xdotool mousemove --window "$window" 640 480

# Pixel of the picture at screen pixel (x, y), for a picture at (left, top) scaled by `scale`
# in the window.
left=0 top=0 scale=2
grab() { import -window "$window" grab.png; }
at() {
  local x y
  x=$(awk -v l=$left -v s=$scale -v p="$1" 'BEGIN { printf "%d", l + (p + 0.5) * s }')
  y=$(awk -v t=$top -v s=$scale -v p="$2" 'BEGIN { printf "%d", t + (p + 0.5) * s }')
  pixel "$x" "$y"
}
framed() { grab && [[ $(at 5 240) == AA0000 && $(at 600 460) == AA0000 && $(at 63 240) == FF5555 ]]; }
full_view() { grab && [[ $(at 5 240) == 000000 && $(at 600 460) == 000000 && $(at 63 240) == 000000 ]]; }
wedge() { grab && [[ $(at 320 430) == 55FF55 ]]; }

waitFor "$WAIT_SECONDS" "the red band and view border" framed
# While the window has the focus the pointer cannot leave it (beyond the frame the window
# manager puts around it).
xdotool mousemove 5 5
eval "$(xdotool getmouselocation --shell)"
(( X >= win_x - 30 && Y >= win_y - 40 )) || fail "the pointer left the window: at $X,$Y"
xdotool mousemove --window "$window" 640 480
xdotool click 3
waitFor "$WAIT_SECONDS" "the full-screen view after a right click" full_view
xdotool click 3
waitFor "$WAIT_SECONDS" "the framed view back after a second right click" framed
# The wedge is on show for one frame only: a grab on a loaded machine can miss it, so each try
# clicks again (a click while the laser cools down fires nothing).
fire() { xdotool click 1 && wedge; }
waitFor "$WAIT_SECONDS" "the green wedge after left clicks" fire

# Resized to a wide window: the picture keeps 4:3, centred between black bars.
xdotool windowsize "$window" 1000 480
left=180 top=0 scale=1
waitFor "$WAIT_SECONDS" "the picture letterboxed in a 1000 x 480 window" framed
[[ $(pixel 90 240) == 000000 && $(pixel 910 240) == 000000 ]] || fail "the bars are not black"

# Full screen on a 1600 x 1200 desktop: the picture fills it, scaled by 2.5.
xdotool key alt+Return
left=0 top=0 scale=2.5
waitFor "$WAIT_SECONDS" "Alt+Enter to give a full-screen window" window_size_is 1600x1200
waitFor "$WAIT_SECONDS" "the picture to fill the full screen" framed
xdotool key alt+Return
waitFor "$WAIT_SECONDS" "Alt+Enter to leave full screen" window_size_is_not 1600x1200

xdotool key Escape
expect_exit 0

# Started full screen.
start_game --mute --fps 2 --fullscreen
waitFor "$WAIT_SECONDS" "--fullscreen to give a full-screen window" window_size_is 1600x1200
waitFor "$WAIT_SECONDS" "the picture to fill the full screen" framed
xdotool key Escape
expect_exit 0
