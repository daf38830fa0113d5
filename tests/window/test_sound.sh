# The speaker: a replay with a kill played in the window with SDL's disk audio driver; the
# samples must hold the kill tone and the laser's cool-down tones, band-limited.
source "$(dirname "$0")/common.sh"
start_x 800x600
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/speaker.raw"
start_game --replay "$TEST_DATA/window_kill.replay" --scale 1
expect_exit 0
[[ -s speaker.raw ]] || fail "no samples written"
"$TONE_CHECK" speaker.raw 48000
