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
  eventually 'window_geometry; [[ ${win_w}x${win_h} == "$wanted" ]]' ||
    fail "$* opened ${win_w}x${win_h}, wanted $wanted"
}

printf '# mine\nscale = 1\n' >"$settings"
opens_at 640x480
xdotool key Escape
expect_exit 0
opens_at 1280x960 --scale 2
xdotool key Escape
expect_exit 0

# Alt+Enter is remembered, the rest of the file kept.
opens_at 640x480
xdotool key alt+Return
eventually 'window_geometry; [[ ${win_w}x${win_h} == 1600x1200 ]]' || fail "Alt+Enter gave ${win_w}x${win_h}"
eventually 'grep -qx "fullscreen = true" "$settings"' || fail "Alt+Enter was not saved: $(cat "$settings")"
xdotool key Escape
expect_exit 0
[[ $(head -2 "$settings") == $'# mine\nscale = 1' ]] || fail "the file lost its lines: $(cat "$settings")"
opens_at 1600x1200
xdotool key Escape
expect_exit 0

# A broken file: one line, the defaults (scale 2 on this desktop), the file untouched.
printf 'scale = 1\nscale = huge\n' >"$settings"
cp "$settings" broken.copy
opens_at 1280x960
[[ $(wc -l <game.err) == 1 ]] && grep -q "^$settings:2: " game.err ||
  fail "a broken file was not named in one line: $(cat game.err)"
xdotool key alt+Return
sleep 1
xdotool key Escape
expect_exit 0
cmp -s "$settings" broken.copy || fail "a broken settings file was written"

# --config names another file.
printf 'scale = 1\n' >other.ini
opens_at 640x480 --config other.ini
xdotool key Escape
expect_exit 0
