# sound-cues in the window: the hits of a replay show their caption ("SHIELD HIT" framed in
# yellow, bottom right) over the picture; paused on a frame, F12 saves the game's screen as the
# headless run ends on that frame, and once the caption has gone the window shows exactly that
# screen (below the viewer's bar).
source "$(dirname "$0")/common.sh"
start_x 1024x768
printf 'start-card = false\nsound-cues = on\n' >"$XDG_CONFIG_HOME/vortanix/settings.ini"
# Half the pace: the forty hits come over fourteen seconds.
start_game --mute --scale 1 --fps 35 --replay "$TEST_DATA/loss.replay"

grab() { import -window "$window" grab.png; }
# The top edge of the hit's caption box, at (540, 452) of the picture (the window at scale 1).
caption_shown() { grab && seen=$(pixel 540 452) && [[ $seen == FFFF55 ]]; }
paused_at() {
  local title
  title=$(xdotool getwindowname "$window") || return 1
  [[ $title =~ paused\ at\ frame\ ([0-9]+)\ of\ ([0-9]+) ]] || return 1
  frame=${BASH_REMATCH[1]}
  last=${BASH_REMATCH[2]}
}
at_the_end() { paused_at && [[ $frame == "$last" ]]; }
# Below the viewer's bar over the top of the picture (hosts/sdl/viewer_bar.h), which is the
# viewer's own and never goes.
below_bar() { convert "$1" -crop 640x444+0+36 +repage "$2"; }
shows_the_screen() {
  grab && below_bar grab.png grab-below.png && below_bar vortanix-001.png saved-below.png &&
    [[ $(compare -metric AE grab-below.png saved-below.png null: 2>&1) == 0 ]]
}

waitFor "$WAIT_SECONDS" "the hit's caption" caption_shown
xdotool key space
waitFor "$WAIT_SECONDS" "the viewer to pause" paused_at
xdotool key F12
waitFor "$WAIT_SECONDS" "F12 to save the screen" test -s vortanix-001.png

# The same frame as the headless run ends on it: the replay cut after its first `frame` frames.
awk -v want="$frame" '
  /^frames / { if (done + $2 >= want) { print "frames " (want - done); exit } done += $2 }
  { print }' "$TEST_DATA/loss.replay" >cut.replay
"$VORTANIX" --headless --replay cut.replay --screenshot headless.png || fail "cut.replay"
cmp -s headless.png vortanix-001.png || fail "F12 at frame $frame is not the headless run's screen"
# Paused, the caption goes on fading; then the picture is the game's screen, pixel for pixel.
waitFor "$WAIT_SECONDS" "the caption to go, leaving the game's screen" shows_the_screen

xdotool key End
waitFor "$WAIT_SECONDS" "the last frame" at_the_end
xdotool key space
expect_exit 0
