# The speaker: a replay with a kill played in the window with SDL's disk audio driver; the
# samples must hold the kill tone and the laser's cool-down tones, band-limited, at full
# volume and at volume 50 (the settings file) alike. --volume 0 is silence, as --mute: no
# sound device is opened at all.
source "$(dirname "$0")/common.sh"
start_x 800x600
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/speaker.raw"
play_through --replay "$TEST_DATA/window_kill.replay" --scale 1
expect_exit 0
[[ -s speaker.raw ]] || fail "no samples written"
"$TONE_CHECK" speaker.raw 48000

step="volume 50"
printf 'start-card = false\nvolume = 50\n' >"$XDG_CONFIG_HOME/vortanix/settings.ini"
rm speaker.raw
play_through --replay "$TEST_DATA/window_kill.replay" --scale 1
expect_exit 0
[[ -s speaker.raw ]] || fail "no samples written at volume 50"
"$TONE_CHECK" speaker.raw 48000 50

step="volume 0"
rm speaker.raw
play_through --replay "$TEST_DATA/window_kill.replay" --scale 1 --volume 0
expect_exit 0
[[ ! -e speaker.raw ]] || fail "--volume 0 opened the sound device"
