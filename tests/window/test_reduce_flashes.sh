# reduce-flashes in the window: the band switched on and off every frame (the right button held)
# shows in blends, never as the game's own colours; still again, the picture settles on the
# game's colours exactly; F12 saves the game's screen, not the softened picture.
source "$(dirname "$0")/common.sh"
start_x 1600x1200
start_wm
printf 'start-card = false\nreduce-flashes = on\n' >"$XDG_CONFIG_HOME/vortanix/settings.ini"
# Two frames a second: each switch of the view blends for half a second before the next.
start_game --mute --fps 2 --seed 1000
window_geometry

grab() { import -window "$window" grab.png; }
# The band's colour at screen pixel (5, 240), the picture filling the window at scale 2.
band() { grab && seen=$(pixel 11 481) && [[ $seen == "$1" ]]; }
blended() { grab && seen=$(pixel 11 481) && [[ $seen != AA0000 && $seen != 000000 ]]; }

waitFor "$WAIT_SECONDS" "the red band of the first frame, as it is" band AA0000
xdotool mousemove --window "$window" 640 480
xdotool mousedown 3
waitFor "$WAIT_SECONDS" "the band in a blend while the view switches" blended
xdotool key F12
waitFor "$WAIT_SECONDS" "F12 to save a screen" test -s vortanix-001.png
shot=$(convert vortanix-001.png -format "%[hex:p{5,240}]" info: | cut -c1-6)
[[ $shot == AA0000 || $shot == 000000 ]] || fail "the screenshot shows $shot, not the game's screen"
xdotool mouseup 3
settled() { band AA0000 || band 000000; }
waitFor "$WAIT_SECONDS" "the picture to settle on the game's colours" settled
xdotool key Escape
expect_exit 0
