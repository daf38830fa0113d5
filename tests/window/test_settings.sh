# The settings file gives the window's defaults, below the command line; a broken one is named
# in one line and the game starts on its defaults, leaving the file as it is; Alt+Enter's choice
# is written back, so the next start opens the same way; --config names another file.
source "$(dirname "$0")/common.sh"
start_x 1600x1200
start_wm
settings="$XDG_CONFIG_HOME/vortanix/settings.ini"
mkdir -p "$(dirname "$settings")"

opens_at() {
  local wanted=$1
  shift
  start_game --mute --fps 2 "$@"
  waitFor "$WAIT_SECONDS" "${*:-no option}: a window of $wanted" window_size_is "$wanted"
}

printf '# mine\nscale = 1\nstart-card = false\n' >"$settings"
opens_at 640x480
xdotool key Escape
expect_exit 0
opens_at 1280x960 --scale 2
xdotool key Escape
expect_exit 0

# Alt+Enter is remembered, the rest of the file kept.
opens_at 640x480
xdotool key alt+Return
waitFor "$WAIT_SECONDS" "Alt+Enter to give a full-screen window" window_size_is 1600x1200
waitFor "$WAIT_SECONDS" "Alt+Enter's choice in the settings file" file_holds "$settings" "fullscreen = true"
xdotool key Escape
expect_exit 0
[[ $(head -2 "$settings") == $'# mine\nscale = 1' ]] || fail "the file lost its lines: $(cat "$settings")"
opens_at 1600x1200
xdotool key Escape
expect_exit 0

# A broken file (a volume past 100): one line, the defaults (scale 2 on this desktop, the
# start card), the file untouched.
printf 'scale = 1\nvolume = 101\n' >"$settings"
cp "$settings" broken.copy
opens_at 1280x960
[[ $(wc -l <game.err) == 1 ]] &&
  grep -qF "$settings:2: volume: expected a whole number from 0 to 100, not '101'" game.err ||
  fail "a broken file was not named in one line: $(cat game.err)"
# Once the window is full screen the game has taken in Alt+Enter: it would have written its
# choice by then, and does so at the latest before it ends.
xdotool key alt+Return
waitFor "$WAIT_SECONDS" "Alt+Enter to give a full-screen window" window_size_is 1600x1200
# A click on the start card begins the game; Esc ends it.
xdotool click 1 key Escape
expect_exit 0
cmp -s "$settings" broken.copy || fail "a broken settings file was written"

# --config names another file.
printf 'scale = 1\nstart-card = false\n' >other.ini
opens_at 640x480 --config other.ini
xdotool key Escape
expect_exit 0

# The settings file a link to a file not made yet (kept elsewhere, as by a tool that manages
# such files): Alt+Enter makes that file, and the link stays a link.
mkdir -p dot
rm -f "$settings"
ln -s ../../dot/vortanix.ini "$settings"
opens_at 1280x960
xdotool key alt+Return
waitFor "$WAIT_SECONDS" "Alt+Enter to give a full-screen window" window_size_is 1600x1200
waitFor "$WAIT_SECONDS" "Alt+Enter's choice in the file the link names" file_holds dot/vortanix.ini "fullscreen = true"
# No settings yet, so the start card is up: a click begins the game; Esc ends it.
xdotool click 1 key Escape
expect_exit 0
[[ -L $settings && $(readlink "$settings") == ../../dot/vortanix.ini ]] ||
  fail "the link was replaced: $(ls -l "$settings")"

# No home folder: the choice cannot be kept, and one line says so.
GAME_WRAPPER="env -u HOME -u XDG_CONFIG_HOME" opens_at 1280x960
xdotool key alt+Return
waitFor "$WAIT_SECONDS" "Alt+Enter to give a full-screen window" window_size_is 1600x1200
waitFor "$WAIT_SECONDS" "a line saying the settings are not kept" grep -q "cannot save the settings" game.err
xdotool click 1 key Escape
expect_exit 0
[[ $(cat game.err) == "vortanix: cannot save the settings: no folder for them (neither HOME nor XDG_CONFIG_HOME is set)" ]] ||
  fail "not one line: $(cat game.err)"
