# The Windows game's window under wine (tools/cross-check-windows.sh runs this; it is not one of
# the native window tests): an unpaced round played until the shield is lost, F12 at the
# result message, Esc. The F12 screenshot is, byte for byte, the screenshot that the native
# game and the Windows game itself write headless from the recording up to that wait. Then
# Alt+Enter's choice is saved in the settings file of Windows' own place,
# %APPDATA%\vortanix\settings.ini.
# VORTANIX is the .exe, NATIVE the native binary; wine's environment (WINEPREFIX and the rest)
# comes from the caller.
source "$(dirname "$0")/common.sh"
logs+=(game.out game.err)
start_x 1024x768
# wine's windows take the keyboard focus only from a window manager.
start_wm
# The settings file of the prefix's user (asked for once the X server runs: the wine server
# started here serves the game's window too) holds the tests' own settings only.
appdata=$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
settings=$(winepath -u "$appdata\\vortanix\\settings.ini" 2>/dev/null)
[[ -n $settings ]] || fail "no settings file's place from %APPDATA% ('$appdata')"
rm -rf "$(dirname "$settings")"
mkdir -p "$(dirname "$settings")"
cp "$XDG_CONFIG_HOME/vortanix/settings.ini" "$settings"
GAME_WRAPPER=wine start_game --mute --fps 0 --scale 1 --seed 777 --record play.replay
xdotool mousemove --window "$window" 320 240
# The loss's message as the game draws it, from the recorded loss run headless up to its first
# key, which is in the wait at the result.
sed '/^key /,$d' "$TEST_DATA/loss.replay" >loss_wait.replay
"$NATIVE" --headless --replay loss_wait.replay --screenshot loss.png ||
  fail "the recorded loss does not run headless"
message_box=240x16+208+432
convert loss.png -crop "$message_box" +repage message.png
at_result() {
  fail_if_game_ended "before the round's result"
  import -window "$window" grab.png && convert grab.png -crop "$message_box" +repage shown_box.png &&
    ! differ message.png shown_box.png
}
waitFor 300 "the round to come to its result (the loss's message)" at_result
xdotool key F12
waitFor "$WAIT_SECONDS" "F12 to save a screen" test -s vortanix-001.png
xdotool key Escape
expect_exit 0
file_holds game.err "vortanix: screen saved as vortanix-001.png" ||
  fail "the game did not say where the screen went: $seen"

step="headless runs"
# The recording ends with the Esc, its frame and the check of that frame.
"$NATIVE" --verify play.replay | grep -q ': verified; ' ||
  fail "the recording made on Windows does not verify in the native game"
head -n -3 play.replay >to_result.replay
"$NATIVE" --headless --replay to_result.replay --screenshot native.png
wine "$VORTANIX" --headless --replay to_result.replay --screenshot windows.png
cmp -s vortanix-001.png native.png ||
  fail "the F12 screenshot is not the native headless screenshot of the recording"
cmp -s vortanix-001.png windows.png ||
  fail "the F12 screenshot is not the Windows game's headless screenshot of the recording"
echo "windows: the window's F12 screenshot is the headless screenshot of its recording"

step="settings"
GAME_WRAPPER=wine start_game --mute --scale 1
xdotool key alt+Return
waitFor "$WAIT_SECONDS" "Alt+Enter's choice in $settings" file_holds "$settings" "fullscreen = true"
xdotool key Escape
expect_exit 0
echo "windows: Alt+Enter's choice is saved in %APPDATA%\\vortanix\\settings.ini"
